Math.PI
Math.E
Math.SQRT2
(1+Math.sqrt(5))/2 /* golden ratio */
2**53 /* doubles count every integer up to here */
Number.EPSILON
180/Math.PI /* one radian in degrees */
Math.sin(30*Math.PI/180)
Math.hypot(3,4)
Math.cbrt(27)
Math.log10(1e6)
Math.log2(1024)
100*9/5+32 /* 100 C in F */
(98.6-32)*5/9 /* 98.6 F in C */
5280*0.3048 /* a mile in metres */
42.195/1.609344 /* a marathon in miles */
12*25.4 /* a foot in millimetres */
3.6*343 /* speed of sound, m/s in km/h */
1000*(1+0.05/12)**(12*10) /* 1000 at 5% for 10 years, monthly */
1000*0.05/12/(1-(1+0.05/12)**-240) /* monthly payment on 1000 over 20 years at 5% */
(function(n){let p=1;for(let i=2;i<=n;i++)p*=i;return p})(20) /* 20! */
(function fib(n){return n<2?n:fib(n-1)+fib(n-2)})(25)
[3,1,4,1,5,9,2,6].reduce((a,b)=>a+b)/8 /* mean */
Math.max(3,1,4,1,5,9,2,6)
parseInt("ff",16)
0b101010
new Date().getFullYear()
Math.floor(Date.now()/864e5) /* days since 1 Jan 1970 */
Math.floor(Math.random()*6)+1 /* a die */
0.1+0.2
