#pragma once

// The script with which the inspector tells whether each run of a text
// stands alone, run in its own global.

namespace JsEvaluator::detail {

// Reads a text as a list of what it may do, and gives the names it reads
// from the global object (`reads`), or null where it may do anything else. A run of
// such a text writes nothing but its own bindings, calls nothing but its
// own functions and those of Math and Number, reads no property but theirs,
// and makes no object but functions. Whatever it reaches beyond its names
// (the prototypes that coercions and failure texts consult) is the caller's
// to check. Names in scope are only those surely bound there; a name bound
// by the sloppy rules for functions in blocks counts as a global, which
// errs on the safe side. `bound` names the holes of a template. It calls the
// functions of SCOPES (inspector_scripts.h).
inline constexpr char16_t STANDALONE[] = uR"JS((function (source, bound) {
  // Own properties of the pristine Math and Number, but the ones that lead
  // to state (the generator) or to other objects.
  const members = new Map([
    ["Math", new Set(Object.getOwnPropertyNames(Math).filter((n) => n !== "random"))],
    ["Number", new Set(Object.getOwnPropertyNames(Number).filter((n) => n !== "prototype"))]]);
  let program;
  try {
    program = Reflect.parse(source);
  } catch (e) {
    return null;
  }
  const reads = new Set();
  const holes = new Set(bound);
  const refuse = () => {
    throw "refused";
  };
  const name = (node) => (node.type === "Identifier" ? node.name : refuse());
  const declared = (declaration) => declaration.declarations.map((d) => name(d.id));
  const within = (scope, names) => new Set([...scope, ...names]);
  const local = (node, scope) => scope.has(name(node)) || refuse();

  function read(node, scope) {
    if (node.name === "eval" || node.name === "arguments")
      refuse();
    if (!scope.has(node.name) && !holes.has(node.name))
      reads.add(node.name);
  }
  function each(nodes, scope) {
    for (const node of nodes) {
      if (node !== null)
        visit(node, scope);
    }
  }
  function visitFunction(node, scope) {
    if (node.generator || node.async || node.rest)
      refuse();
    const params = node.params.map(name);
    const own = node.type === "FunctionExpression" && node.id !== null ? [node.id.name] : [];
    const head = within(scope, own.concat(params));
    each(node.defaults || [], head);
    if (node.body.type !== "BlockStatement")
      return visit(node.body, head);
    each(node.body.body, within(head, varNames(node.body).concat(lexicalNames(node.body.body))));
  }
  function visit(node, scope) {
    switch (node.type) {
    case "Program":
      return each(node.body, within(scope, varNames(node.body).concat(lexicalNames(node.body))));
    case "FunctionDeclaration":
    case "FunctionExpression":
    case "ArrowFunctionExpression":
      return visitFunction(node, scope);
    case "BlockStatement":
      return each(node.body, within(scope, lexicalNames(node.body)));
    case "VariableDeclaration":
      declared(node); // no pattern, which iterates or reads properties
      return each(node.declarations.map((d) => d.init), scope);
    case "Identifier":
      return read(node, scope);
    case "AssignmentExpression":
      local(node.left, scope);
      return visit(node.right, scope);
    case "UpdateExpression":
      return local(node.argument, scope);
    case "UnaryExpression":
      return node.operator === "delete" ? refuse() : visit(node.argument, scope);
    case "BinaryExpression":
      if (node.operator === "in" || node.operator === "instanceof")
        refuse();
      return each([node.left, node.right], scope);
    case "LogicalExpression":
      return each([node.left, node.right], scope);
    case "ConditionalExpression":
    case "IfStatement":
      return each([node.test, node.consequent, node.alternate], scope);
    case "SequenceExpression":
      return each(node.expressions, scope);
    case "CallExpression":
      return each([node.callee, ...node.arguments], scope);
    case "MemberExpression": {
      const owner = node.object.type === "Identifier" && !scope.has(node.object.name) &&
                    members.get(node.object.name);
      if (node.computed || !owner || !owner.has(node.property.name))
        refuse();
      return read(node.object, scope);
    }
    case "Literal":
      return node.value instanceof RegExp ? refuse() : undefined;
    case "TemplateLiteral":
      return each(node.elements, scope);
    case "ExpressionStatement":
      return visit(node.expression, scope);
    case "ForStatement": {
      const head = node.init?.type === "VariableDeclaration" && node.init.kind !== "var"
                       ? within(scope, declared(node.init)) : scope;
      return each([node.init, node.test, node.update, node.body], head);
    }
    case "WhileStatement":
    case "DoWhileStatement":
      return each([node.test, node.body], scope);
    case "ReturnStatement":
    case "ThrowStatement":
      return each([node.argument], scope);
    case "LabeledStatement":
      return visit(node.body, scope);
    case "TryStatement":
      return each([node.block, node.handler, node.finalizer], scope);
    case "CatchClause":
      return visit(node.body, node.param === null ? scope : within(scope, [name(node.param)]));
    case "SwitchStatement": {
      const inner = within(scope, lexicalNames(node.cases.flatMap((c) => c.consequent)));
      visit(node.discriminant, scope);
      return node.cases.forEach((c) => each([c.test, ...c.consequent], inner));
    }
    case "EmptyStatement":
    case "BreakStatement":
    case "ContinueStatement":
    case "DebuggerStatement":
      return;
    default:
      refuse();
    }
  }
  try {
    visit(program, new Set());
  } catch (e) {
    return null; // refused, or too deep to walk
  }
  return { reads: [...reads] };
}))JS";

} // namespace JsEvaluator::detail
