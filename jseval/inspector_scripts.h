#pragma once

// The scripts with which the inspector reads texts, run in its own global.

namespace JsEvaluator::detail {

// What the other scripts share, run first in the inspector's global, whose
// functions they call: the names that declarations and patterns bind.
inline constexpr char16_t SCOPES[] = uR"JS(
function isFunction(node) {
  return node.type === "FunctionDeclaration" || node.type === "FunctionExpression" ||
         node.type === "ArrowFunctionExpression";
}
// Each name a pattern or the target of an assignment binds.
function targets(node) {
  switch (node?.type) {
  case "Identifier": return [node.name];
  case "ArrayPattern": return node.elements.flatMap((e) => (e === null ? [] : targets(e)));
  case "ObjectPattern":
    return node.properties.flatMap((p) => targets(p.type === "Property" ? p.value : p));
  case "AssignmentExpression": return targets(node.left);
  case "SpreadExpression": return targets(node.expression);
  default: return [];
  }
}
function declaredNames(declaration) {
  return declaration.declarations.flatMap((d) => targets(d.id));
}
// Var declarations of a body, outside the functions within it.
function varNames(node) {
  if (node === null || typeof node !== "object" || isFunction(node))
    return [];
  if (Array.isArray(node))
    return node.flatMap(varNames);
  const own = node.type === "VariableDeclaration" && node.kind === "var" ? declaredNames(node) : [];
  return own.concat(Object.keys(node).filter((k) => k !== "loc").flatMap((k) => varNames(node[k])));
}
// Lexical declarations among the statements of a block.
function lexicalNames(statements) {
  return statements.flatMap((s) =>
      s.type === "VariableDeclaration" && s.kind !== "var" ? declaredNames(s)
          : (s.type === "ClassStatement" || s.type === "FunctionDeclaration") && s.id !== null
                ? [s.id.name] : []);
}
// The lexical declarations of a loop's head.
function headNames(head) {
  return head?.type === "VariableDeclaration" && head.kind !== "var" ? declaredNames(head) : [];
}
)JS";

// Walks the tree of Reflect.parse. Every node is visited whatever its type,
// so a use of `this`, eval, arguments, with or new.target is found anywhere;
// a type missing from `known` only marks the script unclassified. `this`
// is taken as the top level's unless a non-arrow function binds it (class
// fields and static blocks count as the top level, which errs on the safe
// side), and var declarations belong to the top level outside functions.
// `bound` names the holes of a template, which stand in the text as names.
// It calls the functions of SCOPES.
inline constexpr char16_t WALKER[] = uR"JS((function (source, bound) {
  const known = new Set(["Program", "EmptyStatement", "BlockStatement", "ExpressionStatement",
    "IfStatement", "LabeledStatement", "BreakStatement", "ContinueStatement", "WithStatement",
    "SwitchStatement", "SwitchCase", "ReturnStatement", "ThrowStatement", "TryStatement",
    "CatchClause", "WhileStatement", "DoWhileStatement", "ForStatement", "ForInStatement",
    "ForOfStatement", "DebuggerStatement", "FunctionDeclaration", "VariableDeclaration",
    "VariableDeclarator", "ClassStatement", "ClassExpression", "ClassMethod", "ClassField",
    "StaticClassBlock", "FunctionExpression", "ArrowFunctionExpression", "SequenceExpression",
    "UnaryExpression", "BinaryExpression", "AssignmentExpression", "LogicalExpression",
    "UpdateExpression", "ConditionalExpression", "NewExpression", "CallExpression",
    "OptionalExpression", "OptionalCallExpression", "OptionalMemberExpression",
    "DeleteOptionalExpression", "MemberExpression", "YieldExpression", "AwaitExpression",
    "ArrayExpression", "ObjectExpression", "Property", "PrototypeMutation", "ComputedName",
    "SpreadExpression", "ThisExpression", "MetaProperty", "Identifier", "Literal",
    "TemplateLiteral", "TaggedTemplate", "CallSiteObject", "ObjectPattern", "ArrayPattern",
    "Super"]);
  const loops = new Set(["ForStatement", "WhileStatement", "DoWhileStatement", "ForOfStatement"]);
  const foldable = new Set(["Literal", "UnaryExpression", "BinaryExpression", "LogicalExpression",
                            "ConditionalExpression", "SequenceExpression"]);
  const children = (node) => Object.keys(node).filter((k) => k !== "loc").flatMap((k) => node[k])
                                 .filter((c) => c !== null && typeof c?.type === "string");
  // Whether the engine may fold the expression into a value while compiling.
  const maybeConstant = (node) => foldable.has(node.type) && children(node).every(maybeConstant);
  // Whether a script run once may build the literal as a constant, which a
  // failure text then writes out from the source (`[1, 2].e`) where a
  // compiled script writes `[...].e`.
  const constantLiteral = (node) =>
      node.type === "ArrayExpression"
          ? node.elements.length > 0 && node.elements.every((e) => e !== null && maybeConstant(e))
          : node.properties.length > 0 &&
                node.properties.every((p) => p.type === "Property" && p.kind === "init" &&
                                             !p.method && !p.shorthand &&
                                             p.key.type !== "ComputedName" && maybeConstant(p.value));
  let program;
  try {
    program = Reflect.parse(source, { loc: true });
  } catch (e) {
    return null;
  }
  const facts = { declarations: [], topLevelThis: false, eval: false, arguments: false,
                  with: false, newTarget: false, unclassified: false, constantLiterals: false };
  const uses = new Map();
  const propertyNames = new Set(); // carry no place in the tree
  const functionNames = new Set(); // the names functions give themselves, neither
  const topFunctionOf = new Map(); // each use: the top-level function declaration around it
  const topVars = [];
  const topFunctions = new Map(); // name: its declarations
  const ownThis = new Set();       // the functions whose own `this` is read
  const calledByName = new Set();  // called, or tagging a template, by the name alone
  const written = new Map();       // name: each value given to it, undefined where unknown
  const assignedLiterals = [];     // the names constant literals are assigned to
  const declaratorValues = new Set(); // names that are the whole value of a declarator
  const plainBindings = new Set(); // var and function names: assigning to them cannot fail
  const plainCallees = new Set();  // the names of calls by the name alone, `new` left out
  const topBindings = new Map();   // each name the top level binds: how often it is declared
  const bindAtTop = (names) => names.forEach((n) => topBindings.set(n, (topBindings.get(n) || 0) + 1));
  let movable = true;
  const declare = (d) => facts.declarations.push(d.id.type === "Identifier" ? d.id.name : "");
  const write = (name, value) => written.set(name, [...(written.get(name) || []), value]);
  // The values each node gives the names of the top level; what it gives a
  // binding of its own, or of a scope around it, cannot reach them. A `var`
  // without a value holds undefined.
  function recordWrites(node, context) {
    const { inFunction, shadowed } = context;
    const outer = (pattern) =>
        pattern && targets(pattern).forEach((n) => shadowed.has(n) || write(n, undefined));
    switch (node.type) {
    case "VariableDeclarator":
      if (node.init?.type === "Identifier")
        declaratorValues.add(node.init);
      if (inFunction)
        break;
      if (node.id.type === "Identifier")
        shadowed.has(node.id.name) || write(node.id.name, node.init);
      else
        outer(node.id);
      break;
    case "AssignmentExpression":
      if (node.operator === "=" && node.left.type === "Identifier")
        shadowed.has(node.left.name) || write(node.left.name, node.right);
      else
        outer(node.left);
      break;
    case "UpdateExpression":
      outer(node.argument);
      break;
    case "ForInStatement":
    case "ForOfStatement":
      if (node.left.type !== "VariableDeclaration")
        outer(node.left);
      else if (!inFunction)
        node.left.declarations.forEach((d) => outer(d.id));
      break;
    case "FunctionDeclaration":
      if (!inFunction && !shadowed.has(node.id.name))
        write(node.id.name, node);
      break;
    case "ClassStatement":
      outer(node.id);
      break;
    }
  }
  // The names a node binds for its child under `key`: a use of one of them
  // there reads the node's own binding, never one of the top level. Names it
  // may bind but need not (a function declared in a block, which sloppy code
  // may also make a var of the function around) are left out.
  function boundInside(node, key) {
    switch (node.type) {
    case "FunctionDeclaration":
    case "FunctionExpression":
    case "ArrowFunctionExpression": {
      if (node.type === "FunctionDeclaration" && key === "id")
        return [];
      const names = node.params.flatMap(targets).concat(node.rest ? targets(node.rest) : []);
      if (node.type === "FunctionExpression" && node.id !== null)
        names.push(node.id.name);
      // Defaults of parameters see none of the body's declarations.
      return key === "body" ? names.concat(varNames(node.body)) : names;
    }
    case "BlockStatement": return lexicalNames(node.body);
    case "SwitchStatement":
      return key === "cases" ? lexicalNames(node.cases.flatMap((c) => c.consequent)) : [];
    case "CatchClause": return node.param ? targets(node.param) : [];
    case "ForStatement": return headNames(node.init);
    case "ForInStatement":
    case "ForOfStatement": return headNames(node.left);
    case "ClassStatement":
    case "ClassExpression": return key !== "id" && node.id !== null ? [node.id.name] : [];
    default: return [];
    }
  }
  const extended = (names, more) => (more.length === 0 ? names : new Set([...names, ...more]));
  // The context of each child: `thisOwner`, the nearest function, not an
  // arrow, around it; `topFunction`, the top-level function declaration
  // around it; `safe`, a place where a literal is stored away whole, which no
  // failure text writes out (an element of a literal is written as `...`);
  // `statement`, the expression of a statement; `assignedTo`, the name a
  // statement assigns the child to.
  function childContext(node, key, context) {
    const type = node.type;
    const isFunction = type === "FunctionDeclaration" || type === "FunctionExpression";
    const literal = type === "ArrayExpression" || type === "ObjectExpression" ||
                    (type === "Property" && key === "value" && context.safe);
    return {
      inFunction: context.inFunction || isFunction || type === "ArrowFunctionExpression",
      thisOwner: isFunction ? node : context.thisOwner,
      atTop: type === "Program",
      topFunction: type === "FunctionDeclaration" && context.atTop ? node : context.topFunction,
      inLoop: context.inLoop || loops.has(type) || (type === "ForInStatement" && key === "body"),
      safe: (type === "VariableDeclarator" && key === "init" && node.id.type === "Identifier") ||
            literal,
      statement: type === "ExpressionStatement",
      // Safe too where the name is a var or function of the script's own:
      // no setter to call, no failure.
      shadowed: extended(context.shadowed, boundInside(node, key)),
      assignedTo: type === "AssignmentExpression" && key === "right" && context.statement &&
                  node.operator === "=" && node.left.type === "Identifier" ? node.left.name : null,
    };
  }
  function visit(node, context) {
    const { inFunction, thisOwner, atTop } = context;
    const type = node.type;
    if (!known.has(type))
      facts.unclassified = true;
    recordWrites(node, context);
    if ((type === "FunctionExpression" || type === "FunctionDeclaration") && node.id)
      functionNames.add(node.id);
    if (type === "Identifier" && context.shadowed.has(node.name)) {
      facts.eval ||= node.name === "eval";
      facts.arguments ||= node.name === "arguments";
    } else if (type === "Identifier") {
      facts.eval ||= node.name === "eval";
      facts.arguments ||= node.name === "arguments";
      if (!uses.has(node.name))
        uses.set(node.name, []);
      uses.get(node.name).push(node);
      topFunctionOf.set(node, context.topFunction);
    } else if ((type === "MemberExpression" || type === "OptionalMemberExpression") &&
               !node.computed) {
      propertyNames.add(node.property);
    } else if (type === "ThisExpression") {
      facts.topLevelThis ||= thisOwner === null;
      if (thisOwner !== null)
        ownThis.add(thisOwner);
    } else if ((type === "CallExpression" || type === "OptionalCallExpression" ||
                type === "TaggedTemplate") && node.callee.type === "Identifier" &&
               !context.shadowed.has(node.callee.name)) {
      calledByName.add(node.callee.name);
      if (type === "CallExpression")
        plainCallees.add(node.callee);
    } else if ((type === "ArrayExpression" || type === "ObjectExpression") && !inFunction &&
               !context.inLoop && !context.safe && constantLiteral(node)) {
      if (context.assignedTo === null)
        facts.constantLiterals = true;
      else
        assignedLiterals.push(context.assignedTo);
    } else if (type === "MetaProperty") {
      facts.newTarget = true;
    } else if (type === "WithStatement") {
      facts.with = true;
    } else if (type === "VariableDeclaration") {
      if (node.kind === "var" && !inFunction) {
        node.declarations.forEach(declare);
        node.declarations.forEach((d) => targets(d.id).forEach((n) => plainBindings.add(n)));
        node.declarations.forEach((d) => bindAtTop(targets(d.id)));
        if (atTop && node.declarations.every((d) => d.id.type === "Identifier"))
          topVars.push(node);
        else
          movable = false;
      } else if (node.kind !== "var" && atTop) {
        node.declarations.forEach(declare);
        node.declarations.forEach((d) => bindAtTop(targets(d.id)));
      }
    } else if (type === "FunctionDeclaration" && !inFunction) {
      facts.declarations.push(node.id.name);
      plainBindings.add(node.id.name);
      bindAtTop([node.id.name]);
      // In a block of the top level it would also be a var there.
      if (atTop)
        topFunctions.set(node.id.name, [...(topFunctions.get(node.id.name) || []), node]);
      else
        movable = false;
    } else if (type === "ClassStatement" && atTop) {
      facts.declarations.push(node.id.name);
      bindAtTop([node.id.name]);
    }
    for (const key in node) {
      const value = node[key];
      if (key === "loc" || value === null || typeof value !== "object")
        continue;
      const inner = childContext(node, key, context);
      for (const child of Array.isArray(value) ? value : [value]) {
        if (child !== null && typeof child === "object" && typeof child.type === "string")
          visit(child, inner);
      }
    }
  }
  try {
    visit(program, { inFunction: false, thisOwner: null, atTop: false, topFunction: null,
                     inLoop: false, safe: false, statement: false, assignedTo: null,
                     shadowed: new Set() });
  } catch (e) {
    return null; // too deep to walk
  }
  // Where the assignment can fail, the failure's place differs between the forms too.
  facts.constantLiterals ||= assignedLiterals.some((n) => !plainBindings.has(n));
  const lineStarts = [0];
  const breaks = /\r\n|[\n\r\u2028\u2029]/g;
  for (let m; (m = breaks.exec(source)) !== null;)
    lineStarts.push(m.index + m[0].length);
  // The parser counts columns in code points, the text is read in UTF-16 units.
  const offset = (p) => {
    let at = lineStarts[p.line - 1];
    for (let n = 0; n < p.column; n++)
      at += source.codePointAt(at) > 0xffff ? 2 : 1;
    return at;
  };
  // Where each hole stands as the whole value of a declarator, and nowhere
  // else; -1 where it does not.
  const holes = bound.map((name) => {
    const found = uses.get(name) || [];
    return found.length === 1 && declaratorValues.has(found[0]) && found[0].loc !== null
               ? offset(found[0].loc.start) : -1;
  });
  // The statement before the last, where it is `var name = hole;` alone: it
  // cannot fail, so nothing ever reports its place.
  const previous = program.body.length > 1 ? program.body[program.body.length - 2] : null;
  const holeVar = previous?.type === "VariableDeclaration" && previous.kind === "var" &&
                  previous.declarations.length === 1 &&
                  previous.declarations[0].id.type === "Identifier" &&
                  previous.declarations[0].init?.type === "Identifier" &&
                  bound.includes(previous.declarations[0].init.name)
                      ? [offset(previous.loc.start), offset(previous.loc.end)] : null;
  let form = null;
  try {
    form = globalForm();
  } catch (e) {
    // a place the walk cannot tell: no global form
  }
  return { facts, globalForm: form, holes, holeVar };

  function globalForm() {
    if (!movable || facts.topLevelThis || facts.eval || facts.arguments || facts.with ||
        facts.newTarget || facts.unclassified || facts.constantLiterals)
      return null;
    // A var or function of the top level called by its name alone gets the
    // scope object of its run as `this`, which as the block's own it would
    // not: each value it may hold must be a function of the text that reads
    // no `this` of its own.
    const topNames = new Set([...topFunctions.keys()]);
    topVars.forEach((s) => s.declarations.forEach((d) => topNames.add(d.id.name)));
    // A hole's number, or any literal, cannot be called at all.
    const ignoresThis = (value) =>
        value === null ||
        (value !== undefined &&
         (value.type === "Literal" || value.type === "ArrowFunctionExpression" ||
          (value.type === "Identifier" && bound.includes(value.name)) ||
          ((value.type === "FunctionExpression" || value.type === "FunctionDeclaration") &&
           !ownThis.has(value))));
    for (const name of calledByName) {
      if (topNames.has(name) && !written.get(name).every(ignoresThis))
        return null;
    }
    const before = (a, b) => a.line < b.line || (a.line === b.line && a.column < b.column);
    // Where a use may first run: its own place, or for a use inside a
    // function declaration of the top level, which runs whenever it is
    // called, the first place that names that function; null for never.
    const start = { line: 0, column: 0 };
    const firstRun = new Map([...topFunctions.values()].flat().map((n) => [n, null]));
    const placeOf = (use) => {
      const around = topFunctionOf.get(use);
      return around ? firstRun.get(around) : use.loc === null ? start : use.loc.start;
    };
    for (let changed = true; changed;) {
      changed = false;
      for (const [name, nodes] of topFunctions) {
        let first = null;
        for (const use of uses.get(name)) {
          const at = propertyNames.has(use) || functionNames.has(use) ? null : placeOf(use);
          if (at != null && (first === null || before(at, first)))
            first = at;
        }
        for (const n of nodes) {
          const known = firstRun.get(n);
          if (first !== null && (known === null || before(first, known))) {
            firstRun.set(n, first);
            changed = true;
          }
        }
      }
    }
    const varKeywords = [];
    const names = new Set();
    for (const statement of topVars) {
      const at = offset(statement.loc.start);
      if (source.slice(at, at + 3) !== "var")
        return null;
      for (const d of statement.declarations) {
        const name = d.id.name;
        if (names.has(name) || name === "let")
          return null;
        names.add(name);
        // A `let` must not be reached before its declaration has run.
        for (const use of uses.get(name)) {
          const at =
              use === d.id || propertyNames.has(use) || functionNames.has(use) ? null : placeOf(use);
          if (at != null && before(at, statement.loc.end))
            return null;
        }
      }
      varKeywords.push(at);
    }
    const prologue = [];
    for (const statement of program.body) {
      if (statement.type !== "ExpressionStatement" || statement.expression.type !== "Literal" ||
          typeof statement.expression.value !== "string")
        break;
      prologue.push(statement);
    }
    let strict = false;
    if (prologue.some((statement) => statement.expression.value === "use strict")) {
      // Escaped or parenthesised, the text is no directive; only the parser
      // can tell: strict code rejects `with`.
      const head = source.slice(0, offset(prologue[prologue.length - 1].loc.end));
      Reflect.parse(head + "\n;");
      try {
        Reflect.parse(head + "\n;with (0);");
      } catch (e) {
        strict = true;
      }
    }
    const last = program.body[program.body.length - 1];
    const lastExpression = last !== undefined && last.type === "ExpressionStatement"
                               ? [offset(last.loc.start), offset(last.loc.end)] : null;
    return { varKeywords, strict, lastExpression, functions: [...topFunctions.keys()],
             madeOnce: madeOnce() };
  }

  // The function declarations of the top level whose objects no run can tell
  // from those of another: neither generators nor async, declared once, named
  // only to be called (never read as a value, compared, given properties or
  // made with `new`), and reading no binding of the run but one another.
  // Each gives its name, where its `function` begins, where the parser
  // places it (its name) and where it ends; none where a place is unclear.
  function madeOnce() {
    const found = new Map();
    for (const [name, nodes] of topFunctions) {
      const node = nodes[0];
      if (nodes.length === 1 && topBindings.get(name) === 1 && !node.generator && !node.async &&
          !ownThis.has(node) &&
          uses.get(name).every((u) => u === node.id || plainCallees.has(u) || propertyNames.has(u)))
        found.set(name, node);
    }
    const reads = new Map([...found.values()].map((node) => [node, new Set()]));
    for (const [name, nodes] of uses) {
      for (const use of nodes) {
        const around = topFunctionOf.get(use);
        if (reads.has(around) && topBindings.has(name) && !propertyNames.has(use) &&
            !functionNames.has(use))
          reads.get(around).add(name);
      }
    }
    for (let changed = true; changed;) {
      changed = false;
      for (const [name, node] of found) {
        if ([...reads.get(node)].some((n) => !found.has(n))) {
          found.delete(name);
          changed = true;
        }
      }
    }
    const made = [];
    // Blanks, comments, and the `;` that ends the statement before, which its
    // place leaves out. `.` stops at every line break.
    const gap = /(?:\s|;|\/\/.*|\/\*[^]*?\*\/)*/y;
    program.body.forEach((statement, i) => {
      if (!found.has(statement.id?.name) || found.get(statement.id.name) !== statement)
        return;
      gap.lastIndex = i === 0 ? 0 : offset(program.body[i - 1].loc.end);
      gap.exec(source);
      made.push([statement.id.name, source.startsWith("function", gap.lastIndex) ? gap.lastIndex : -1,
                 offset(statement.loc.start), offset(statement.loc.end)]);
    });
    return made.some((m) => m[1] < 0) ? [] : made;
  }
}))JS";

// The check behind Inspector::RowsMatch. Positions are compared too, since
// failure texts carry them.
inline constexpr char16_t ROWS_CHECK[] = uR"JS((function (global, rows, capture, maker, makerLine) {
  let block, loop, made;
  try {
    block = Reflect.parse(global, { loc: true, line: 0 }).body;
    loop = Reflect.parse(rows, { loc: true, line: 0 }).body;
    made = maker === "" ? [] : Reflect.parse(maker, { loc: true, line: makerLine }).body;
  } catch (e) {
    return false;
  }
  const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
  // The functions made once: the maker's declarations, before an array of
  // them, and the constants that a block around the loop binds, in one order.
  if (maker !== "") {
    const around = loop.length === 1 && loop[0].type === "BlockStatement" ? loop[0].body : [];
    const inner = made.length === 1 && made[0].type === "BlockStatement" &&
                  made[0].body.length === 2 && made[0].body[1].type === "BlockStatement"
                      ? made[0].body[1].body : [];
    const list = inner[inner.length - 1];
    if (around.length !== 2 || around[0].type !== "VariableDeclaration" ||
        around[0].kind !== "const" || list?.type !== "ExpressionStatement" ||
        list.expression.type !== "ArrayExpression")
      return false;
    const names = list.expression.elements.map((e) => (e?.type === "Identifier" ? e.name : ""));
    made = inner.slice(0, -1);
    if (made.length !== names.length ||
        !made.every((f, i) => f.type === "FunctionDeclaration" && f.id.name === names[i]) ||
        !same(around[0].declarations.map((d) => d.id.name), names))
      return false;
    loop = [around[1]];
  }
  if (block.length !== 1 || block[0].type !== "BlockStatement" || loop.length !== 1 ||
      loop[0].type !== "ForStatement" || loop[0].body.type !== "BlockStatement")
    return false;
  // Past the declarations that shadow the top-level functions, if any.
  const inner = (body) => body.length === 2 && body[0].type === "VariableDeclaration" &&
                          body[0].kind === "let" && body[1].type === "BlockStatement"
                              ? body[1].body : body;
  const before = inner(block[0].body);
  const after = inner(loop[0].body.body);
  if (before.length < 2 || before.length !== after.length)
    return false;
  // A declaration made once stands in the loop as an empty block where the
  // parser places it.
  for (let i = 1; i < before.length - 1; i++) {
    if (made.length > 0 && before[i].type === "FunctionDeclaration" &&
        before[i].id.name === made[0].id.name) {
      if (!same(made.shift(), before[i]) || after[i].type !== "BlockStatement" ||
          after[i].body.length > 0 ||
          !same(after[i].loc.start, before[i].loc.start))
        return false;
    } else if (!same(before[i], after[i])) {
      return false;
    }
  }
  if (made.length > 0)
    return false;
  const last = before[before.length - 1];
  const wrapped = after[after.length - 1];
  return last.type === "ExpressionStatement" && wrapped.type === "ExpressionStatement" &&
         wrapped.expression.type === "BinaryExpression" &&
         wrapped.expression.operator === "instanceof" &&
         wrapped.expression.right.type === "Identifier" &&
         wrapped.expression.right.name === capture && same(wrapped.expression.left, last.expression);
}))JS";

} // namespace JsEvaluator::detail
