#include "Inspector.h"

#include "Texts.h"

#include <js/Array.h>
#include <js/CallAndConstruct.h>
#include <js/CompilationAndEvaluation.h>
#include <js/GlobalObject.h>
#include <js/PropertyAndElement.h>
#include <js/SourceText.h>
#include <jsapi.h>

#include <stdexcept>

namespace JsEvaluator::detail {

namespace {

constexpr JSClass INSPECTOR_GLOBAL_CLASS = {
    "Inspector", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr, nullptr};

// Walks the tree of Reflect.parse. Every node is visited whatever its type,
// so a use of `this`, eval, arguments, with or new.target is found anywhere;
// a type missing from `known` only marks the script unclassified. `this`
// is taken as the top level's unless a non-arrow function binds it (class
// fields and static blocks count as the top level, which errs on the safe
// side), and var declarations belong to the top level outside functions.
constexpr char16_t WALKER[] = uR"JS((function (source) {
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
  let program;
  try {
    program = Reflect.parse(source, { loc: true });
  } catch (e) {
    return null;
  }
  const facts = { declarations: [], topLevelThis: false, eval: false, arguments: false,
                  with: false, newTarget: false, unclassified: false };
  const uses = new Map();
  const propertyNames = new Set(); // carry no place in the tree
  const topVars = [];
  const topFunctions = new Map(); // name: its declarations
  const ownThis = new Set();       // the functions whose own `this` is read
  let movable = true;
  let anyThis = false;
  const calledByName = new Set();
  const declare = (d) => facts.declarations.push(d.id.type === "Identifier" ? d.id.name : "");
  // `thisOwner`: the nearest function, not an arrow, around the node.
  function visit(node, inFunction, thisOwner, atTop) {
    const type = node.type;
    if (!known.has(type))
      facts.unclassified = true;
    if (type === "Identifier") {
      facts.eval ||= node.name === "eval";
      facts.arguments ||= node.name === "arguments";
      if (!uses.has(node.name))
        uses.set(node.name, []);
      uses.get(node.name).push(node);
    } else if ((type === "MemberExpression" || type === "OptionalMemberExpression") &&
               !node.computed) {
      propertyNames.add(node.property);
    } else if (type === "ThisExpression") {
      facts.topLevelThis ||= thisOwner === null;
      if (thisOwner !== null)
        ownThis.add(thisOwner);
      anyThis = true;
    } else if ((type === "CallExpression" || type === "OptionalCallExpression") &&
               node.callee.type === "Identifier") {
      calledByName.add(node.callee.name);
    } else if (type === "MetaProperty") {
      facts.newTarget = true;
    } else if (type === "WithStatement") {
      facts.with = true;
    } else if (type === "VariableDeclaration") {
      if (node.kind === "var" && !inFunction) {
        node.declarations.forEach(declare);
        if (atTop && node.declarations.every((d) => d.id.type === "Identifier"))
          topVars.push(node);
        else
          movable = false;
      } else if (node.kind !== "var" && atTop) {
        node.declarations.forEach(declare);
      }
    } else if (type === "FunctionDeclaration" && !inFunction) {
      facts.declarations.push(node.id.name);
      // In a block of the top level it would also be a var there.
      if (atTop)
        topFunctions.set(node.id.name, [...(topFunctions.get(node.id.name) || []), node]);
      else
        movable = false;
    } else if (type === "ClassStatement" && atTop) {
      facts.declarations.push(node.id.name);
    }
    const isFunction = type === "FunctionDeclaration" || type === "FunctionExpression";
    const innerFunction = inFunction || isFunction || type === "ArrowFunctionExpression";
    for (const key in node) {
      const value = node[key];
      if (key === "loc" || value === null || typeof value !== "object")
        continue;
      for (const child of Array.isArray(value) ? value : [value]) {
        if (child !== null && typeof child === "object" && typeof child.type === "string")
          visit(child, innerFunction, isFunction ? node : thisOwner, type === "Program");
      }
    }
  }
  try {
    visit(program, false, null, false);
  } catch (e) {
    return null; // too deep to walk
  }
  let form = null;
  try {
    form = globalForm();
  } catch (e) {
    // a place the walk cannot tell: no global form
  }
  return { facts, globalForm: form };

  function globalForm() {
    if (!movable || facts.topLevelThis || facts.eval || facts.arguments || facts.with ||
        facts.newTarget || facts.unclassified)
      return null;
    // A function kept in a top-level var and called by its name alone gets
    // the scope object of its run as `this`; as a let it would get the global.
    // So does a function declared at the top level, which as the block's own
    // would get the global.
    const called = (name) => calledByName.has(name);
    if ((anyThis && topVars.some((s) => s.declarations.some((d) => called(d.id.name)))) ||
        [...topFunctions].some(([name, nodes]) => called(name) && nodes.some((n) => ownThis.has(n))))
      return null;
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
    const before = (a, b) => a.line < b.line || (a.line === b.line && a.column < b.column);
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
          if (use.loc === null ? !propertyNames.has(use)
                               : use !== d.id && before(use.loc.start, statement.loc.end))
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
    return { varKeywords, strict, lastExpression, functions: [...topFunctions.keys()] };
  }
}))JS";

// The check behind Inspector::RowsMatch. Positions are compared too, since
// failure texts carry them.
constexpr char16_t ROWS_CHECK[] = uR"JS((function (global, rows, capture) {
  let block, loop;
  try {
    block = Reflect.parse(global, { loc: true, line: 0 }).body;
    loop = Reflect.parse(rows, { loc: true, line: 0 }).body;
  } catch (e) {
    return false;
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
  const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
  if (before.length < 2 || before.length !== after.length)
    return false;
  for (let i = 1; i < before.length - 1; i++) {
    if (!same(before[i], after[i]))
      return false;
  }
  const last = before[before.length - 1];
  const wrapped = after[after.length - 1];
  return last.type === "ExpressionStatement" && wrapped.type === "ExpressionStatement" &&
         wrapped.expression.type === "BinaryExpression" &&
         wrapped.expression.operator === "instanceof" &&
         wrapped.expression.right.type === "Identifier" &&
         wrapped.expression.right.name === capture && same(wrapped.expression.left, last.expression);
}))JS";

bool Get(JSContext* cx, JS::HandleObject object, const char* name, JS::MutableHandleValue value) {
    return JS_GetProperty(cx, object, name, value);
}

bool GetFlag(JSContext* cx, JS::HandleObject object, const char* name, bool& flag) {
    JS::RootedValue value(cx);
    if (!Get(cx, object, name, &value))
        return false;
    flag = value.isTrue();
    return true;
}

bool GetObject(JSContext* cx, JS::HandleObject object, const char* name,
               JS::MutableHandleObject result) {
    JS::RootedValue value(cx);
    if (!Get(cx, object, name, &value))
        return false;
    result.set(value.isObject() ? &value.toObject() : nullptr);
    return true;
}

// Calls `each` with every element of the array `name` of `object`.
template <typename Each>
bool ForEachElement(JSContext* cx, JS::HandleObject object, const char* name, Each each) {
    JS::RootedObject array(cx);
    if (!GetObject(cx, object, name, &array) || !array)
        return false;
    uint32_t length = 0;
    if (!JS::GetArrayLength(cx, array, &length))
        return false;
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        if (!JS_GetElement(cx, array, i, &element) || !each(element))
            return false;
    }
    return true;
}

bool ReadNames(JSContext* cx, JS::HandleObject object, const char* name,
               std::vector<std::u16string>& names) {
    return ForEachElement(cx, object, name, [&](JS::HandleValue value) {
        std::u16string text;
        if (!value.isString() || !ValueText(cx, value, text))
            return false;
        names.push_back(std::move(text));
        return true;
    });
}

bool ReadFacts(JSContext* cx, JS::HandleObject object, ScriptFacts& facts) {
    facts.parses = true;
    const bool flags = GetFlag(cx, object, "topLevelThis", facts.topLevelThis) &&
                       GetFlag(cx, object, "eval", facts.eval) &&
                       GetFlag(cx, object, "arguments", facts.arguments) &&
                       GetFlag(cx, object, "with", facts.with) &&
                       GetFlag(cx, object, "newTarget", facts.newTarget) &&
                       GetFlag(cx, object, "unclassified", facts.unclassified);
    return flags && ReadNames(cx, object, "declarations", facts.declarations);
}

bool ReadOffsets(JSContext* cx, JS::HandleObject object, const char* name,
                 std::vector<std::size_t>& offsets) {
    return ForEachElement(cx, object, name, [&](JS::HandleValue offset) {
        if (!offset.isNumber())
            return false;
        offsets.push_back(static_cast<std::size_t>(offset.toNumber()));
        return true;
    });
}

bool ReadGlobalForm(JSContext* cx, JS::HandleObject object, GlobalForm& form) {
    JS::RootedObject last(cx);
    std::vector<std::size_t> lastExpression;
    if (!GetFlag(cx, object, "strict", form.strict) ||
        !ReadOffsets(cx, object, "varKeywords", form.varKeywords) ||
        !ReadNames(cx, object, "functions", form.functions) ||
        !GetObject(cx, object, "lastExpression", &last))
        return false;
    if (!last)
        return true;
    if (!ReadOffsets(cx, object, "lastExpression", lastExpression) || lastExpression.size() != 2)
        return false;
    form.lastExpression.emplace(lastExpression[0], lastExpression[1]);
    return true;
}

bool Evaluate(JSContext* cx, const char16_t* text, std::size_t length,
              JS::MutableHandleValue result) {
    JS::SourceText<char16_t> source;
    JS::CompileOptions options(cx);
    return source.init(cx, text, length, JS::SourceOwnership::Borrowed) &&
           JS::Evaluate(cx, options, source, result);
}

} // namespace

struct Inspector::Realm {
    Realm(JSContext* cx, JSObject* globalObject)
        : global(cx, globalObject), walker(cx), rowsCheck(cx) {}
    JS::PersistentRootedObject global;
    JS::PersistentRootedValue walker;
    JS::PersistentRootedValue rowsCheck;
};

Inspector::Inspector(JSContext* cx) : cx_(cx) {
    JS::RealmOptions options;
    JS::RootedObject global(cx, JS_NewGlobalObject(cx, &INSPECTOR_GLOBAL_CLASS, nullptr,
                                                   JS::FireOnNewGlobalHook, options));
    bool made = global != nullptr;
    if (made) {
        realm_ = std::make_unique<Realm>(cx, global);
        JSAutoRealm entered(cx, global);
        made = JS_InitReflectParse(cx, global) &&
               Evaluate(cx, WALKER, std::size(WALKER) - 1, &realm_->walker) &&
               Evaluate(cx, ROWS_CHECK, std::size(ROWS_CHECK) - 1, &realm_->rowsCheck);
    }
    if (!made) {
        JS_ClearPendingException(cx);
        throw std::runtime_error("The JavaScript engine could not set up its parser.");
    }
}

Inspector::~Inspector() = default;

Inspection Inspector::Inspect(const std::u16string& script) {
    JSAutoRealm entered(cx_, realm_->global);
    Inspection inspection;
    if (!Walk(script, inspection))
        inspection = {};
    JS_ClearPendingException(cx_);
    return inspection;
}

bool Inspector::RowsMatch(const std::u16string& global, const std::u16string& rows,
                          const std::u16string& capture) {
    JSContext* cx = cx_;
    JSAutoRealm entered(cx, realm_->global);
    JS::RootedValueArray<3> arguments(cx);
    JS::RootedValue result(cx);
    const std::u16string* texts[] = {&global, &rows, &capture};
    bool called = true;
    for (std::size_t i = 0; i < std::size(texts) && called; ++i) {
        JSString* text = JS_NewUCStringCopyN(cx, texts[i]->data(), texts[i]->size());
        called = text != nullptr;
        if (called)
            arguments[i].setString(text);
    }
    called =
        called && JS::Call(cx, JS::UndefinedHandleValue, realm_->rowsCheck, arguments, &result);
    JS_ClearPendingException(cx);
    return called && result.isTrue();
}

bool Inspector::Walk(const std::u16string& script, Inspection& inspection) {
    JSContext* cx = cx_;
    JS::RootedValueArray<1> arguments(cx);
    JS::RootedString source(cx, JS_NewUCStringCopyN(cx, script.data(), script.size()));
    JS::RootedValue result(cx);
    if (!source)
        return false;
    arguments[0].setString(source);
    if (!JS::Call(cx, JS::UndefinedHandleValue, realm_->walker, arguments, &result) ||
        !result.isObject())
        return false;
    JS::RootedObject found(cx, &result.toObject());
    JS::RootedObject facts(cx);
    JS::RootedObject form(cx);
    if (!GetObject(cx, found, "facts", &facts) || !facts ||
        !ReadFacts(cx, facts, inspection.facts) || !GetObject(cx, found, "globalForm", &form))
        return false;
    if (form) {
        inspection.globalForm.emplace();
        return ReadGlobalForm(cx, form, *inspection.globalForm);
    }
    return true;
}

} // namespace JsEvaluator::detail
