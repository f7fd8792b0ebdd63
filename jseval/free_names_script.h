#pragma once

// The script with which the inspector finds the names a text reads from the
// global object, run in its own global.

namespace JsEvaluator::detail {

// Gives `names`, the names that the text reads without declaring them where
// it reads them and that a new global does not hold as its standard
// built-ins, each once, in the order the text first reads them; null for a
// text that does not parse or is too deep to walk. A name only assigned with
// `=` is not read. A function declared in a block counts as declared there
// only. It calls the functions of SCOPES (inspector_scripts.h).
inline constexpr char16_t FREE_NAMES[] = uR"JS((function (source) {
  let program;
  try {
    program = Reflect.parse(source);
  } catch (e) {
    return null;
  }
  const standard = new Set(Object.getOwnPropertyNames(globalThis));
  const names = [];
  const within = (scope, more) => (more.length === 0 ? scope : new Set([...scope, ...more]));
  function read(name, scope) {
    if (!scope.has(name) && !standard.has(name) && !names.includes(name))
      names.push(name);
  }
  // The expressions inside a pattern: defaults and computed keys.
  function visitPattern(node, scope) {
    switch (node?.type) {
    case "ArrayPattern": return node.elements.forEach((e) => visitPattern(e, scope));
    case "ObjectPattern":
      return node.properties.forEach((p) => {
        if (p.type === "Property" && p.computed)
          visit(p.key, scope);
        visitPattern(p.type === "Property" ? p.value : p, scope);
      });
    case "AssignmentExpression":
      visitPattern(node.left, scope);
      return visit(node.right, scope);
    case "SpreadExpression": return visitPattern(node.expression, scope);
    case "Identifier": return;
    default: return node ? visit(node, scope) : undefined; // a member as a target
    }
  }
  function visitFunction(node, scope) {
    const params = node.params.flatMap(targets).concat(targets(node.rest));
    const own = node.type === "FunctionExpression" && node.id !== null ? [node.id.name] : [];
    const implicit = node.type === "ArrowFunctionExpression" ? [] : ["arguments"];
    const head = within(scope, own.concat(params, implicit));
    node.params.forEach((p) => visitPattern(p, head));
    (node.defaults || []).forEach((d) => d && visit(d, head));
    if (node.rest)
      visitPattern(node.rest, head);
    if (node.body.type !== "BlockStatement")
      return visit(node.body, head);
    const body = node.body.body;
    body.forEach((s) => visit(s, within(head, varNames(node.body).concat(lexicalNames(body)))));
  }
  function visitChildren(node, scope, skip = []) {
    for (const key of Object.keys(node)) {
      const value = node[key];
      if (key === "loc" || skip.includes(key) || value === null || typeof value !== "object")
        continue;
      for (const child of Array.isArray(value) ? value : [value]) {
        if (child !== null && typeof child === "object" && typeof child.type === "string")
          visit(child, scope);
      }
    }
  }
  function visit(node, scope) {
    switch (node.type) {
    case "Program":
      return visitChildren(node, within(scope, varNames(node.body).concat(lexicalNames(node.body))));
    case "FunctionDeclaration":
    case "FunctionExpression":
    case "ArrowFunctionExpression":
      return visitFunction(node, scope);
    case "BlockStatement":
      return visitChildren(node, within(scope, lexicalNames(node.body)));
    case "SwitchStatement":
      visit(node.discriminant, scope);
      return node.cases.forEach((c) => visitChildren(
          c, within(scope, lexicalNames(node.cases.flatMap((k) => k.consequent)))));
    case "ForStatement":
    case "ForInStatement":
    case "ForOfStatement": {
      return visitChildren(node,
                           within(scope, headNames(node.type === "ForStatement" ? node.init
                                                                               : node.left)));
    }
    case "CatchClause": {
      const inner = within(scope, targets(node.param));
      visitPattern(node.param, inner);
      return visit(node.body, inner);
    }
    case "ClassStatement":
    case "ClassExpression":
      return visitChildren(node, within(scope, node.id ? [node.id.name] : []), ["id"]);
    case "VariableDeclarator":
      visitPattern(node.id, scope);
      return node.init ? visit(node.init, scope) : undefined;
    case "Identifier":
      return read(node.name, scope);
    case "AssignmentExpression":
      if (node.operator === "=")
        visitPattern(node.left, scope);
      else
        visit(node.left, scope);
      return visit(node.right, scope);
    case "MemberExpression":
    case "OptionalMemberExpression":
      visit(node.object, scope);
      return node.computed ? visit(node.property, scope) : undefined;
    case "Property":
    case "ClassMethod":
    case "ClassField": {
      // The key, unless computed, names a property.
      const key = node.type === "Property" ? "key" : "name";
      return visitChildren(node, scope, node[key]?.type === "ComputedName" ? [] : [key]);
    }
    case "LabeledStatement":
      return visit(node.body, scope);
    case "BreakStatement":
    case "ContinueStatement":
    case "MetaProperty":
      return;
    default:
      return visitChildren(node, scope);
    }
  }
  try {
    visit(program, new Set());
  } catch (e) {
    return null;
  }
  return { names };
}))JS";

} // namespace JsEvaluator::detail
