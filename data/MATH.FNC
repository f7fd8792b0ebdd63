Math.sin(10*x)*Math.cos(10*y)
Math.sin(20*x)+Math.sin(20*y)
Math.cos(30*Math.hypot(x-0.5,y-0.5))
Math.sin(40*Math.hypot(x-0.5,y-0.5))/(1+40*Math.hypot(x-0.5,y-0.5))
Math.exp(-((x-0.5)*(x-0.5)+(y-0.5)*(y-0.5))/0.02)
Math.exp(-((x-0.3)**2+(y-0.3)**2)/0.01)-Math.exp(-((x-0.7)**2+(y-0.7)**2)/0.01)
Math.exp(-((x-0.5)**2/0.05+(y-0.5)**2/0.005))
(x-0.5)*(x-0.5)-(y-0.5)*(y-0.5)
(x-0.5)*(y-0.5)
((x-0.5)**3-3*(x-0.5)*(y-0.5)**2)*8
Math.hypot(x-0.5,y-0.5)
Math.max(Math.abs(x-0.5),Math.abs(y-0.5))
Math.abs(x-0.5)+Math.abs(y-0.5)
Math.min(Math.hypot(x-0.3,y-0.3),Math.hypot(x-0.7,y-0.6))
Math.abs(Math.hypot(x-0.5,y-0.5)-0.3)
Math.hypot(x-0.5,y-0.5)<0.3?1:0
(Math.floor(8*x)+Math.floor(8*y))%2
Math.sign(Math.sin(20*x)*Math.sin(20*y))
Math.sin(60*Math.hypot(x-0.3,y-0.5))+Math.sin(60*Math.hypot(x-0.7,y-0.5))
Math.cos(50*x)+Math.cos(50*(x/2+y*Math.sqrt(3)/2))+Math.cos(50*(x/2-y*Math.sqrt(3)/2))
Math.sin(Math.atan2(y-0.5,x-0.5)*3+30*Math.hypot(x-0.5,y-0.5))
Math.cos(Math.atan2(y-0.5,x-0.5)*5)*Math.exp(-8*Math.hypot(x-0.5,y-0.5))
Math.atan2(y-0.5,x-0.5)
Math.sin(30*x*x)*Math.sin(30*y*y)
Math.sin(20*x*y)
Math.sin(x*10+Math.sin(y*10)*2)
x*x*x-x+y*y
(2*x-1)**2+(2*y-1)**2
(2*x-1)**4-(2*x-1)**2+(2*y-1)**2
(1-x)**2+100*(y-x*x)**2
(((2*x-1)**2+(2*y-1)**2-0.5)**2)
Math.log(1+100*((x-0.5)**2+(y-0.5)**2))
Math.exp(-5*x)*Math.cos(40*x)
x==0.5?1:Math.sin(40*(x-0.5))/(40*(x-0.5))
Math.tanh(10*(x-0.5))*Math.tanh(10*(y-0.5))
1/(1+Math.exp(-20*(x+y-1)))
Math.sqrt(Math.abs(Math.sin(15*x)*Math.cos(15*y)))
Math.sin(25*(x+y))*Math.exp(-3*Math.abs(x-y))
Math.random()
typeof f=="function"?f(x,y):Math.sin(10*x)*Math.cos(10*y) /* f(x,y) from the library */
typeof g=="function"?g(Math.hypot(x-0.5,y-0.5)):Math.cos(30*Math.hypot(x-0.5,y-0.5)) /* g(r) from the library */
typeof mandel=="function"?mandel(3*x-2.2,3*y-1.5):(Math.floor(8*x)+Math.floor(8*y))%2 /* mandel(re,im) from the library */
(function(cx,cy){let a=0,b=0,n=0;while(n<60&&a*a+b*b<4){[a,b]=[a*a-b*b+cx,2*a*b+cy];n++}return n})(3*x-2.2,3*y-1.5)
(function(a,b){let n=0;while(n<60&&a*a+b*b<4){[a,b]=[a*a-b*b-0.8,2*a*b+0.156];n++}return n})(3*x-1.5,3*y-1.5)
Math.sin(10*x)*Math.cos(10*y)*50 /* try Folding */
