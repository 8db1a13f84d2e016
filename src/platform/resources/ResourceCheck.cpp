// The checker: parse every resource, index the names each declares, then walk each tree against the
// registries, collecting problems instead of stopping at the first.
#include "platform/resources/ResourceCheck.h"

#include "platform/classes/Component.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/resources/ResourceError.h"
#include "platform/resources/ResourceParser.h"
#include "platform/resources/ResourceSchema.h"

#include <algorithm>
#include <limits>
#include <map>
#include <unordered_map>

namespace kv {

namespace {

// Formats a position as line:column, for example 12:5.
String PosText(TResPos pos) {
  return IntToStr(pos.Line) + u":" + IntToStr(pos.Column);
}

// The constructor parses every source, and Run indexes component names, then module names, then
// checks each tree. Report tags each problem with FCurrent, so every phase sets FCurrent to the
// file it is working on. Problems are collected and sorted at the end.
class TChecker {
 public:
  explicit TChecker(const std::vector<TResSource>& sources);
  std::vector<TResDiagnostic> Run();

 private:
  struct TFile {
    String FileName;
    TResObject Tree;
    bool Parsed = false;
    // Keys are upper-cased so that look-ups ignore case.
    std::unordered_map<String, const TResObject*>
        Components;  // upper-cased name -> declaration; root not included
  };

  void IndexNames(TFile& file, const TResObject& node);
  void IndexModules();
  void CheckObject(const TResObject& node, bool isRoot);
  void CheckProperties(const TResClassView& view, const std::vector<TResProperty>& props);
  void CheckProperty(TResClassView view, const TResProperty& prop);
  void CheckValue(const TResClassView& view, const TPropInfo& info, const TResValue& value);
  void CheckObjectValue(const TResClassView& view, const TPropInfo& info, const TResValue& value);
  void CheckReference(const TPropInfo& info, const TResValue& value);
  // The declaration a reference names from the current file; nullptr after reporting why not.
  const TResObject* Resolve(const TResValue& value);
  const TFile* FindModule(StringView name) const;
  void Report(TResPos pos, const String& message);

  TResourceSchema FSchema;
  std::vector<TFile> FFiles;
  std::map<String, size_t> FModules;  // upper-cased root name -> file
  size_t FCurrent = 0;
  // A file that does not parse may hold the module a reference names: such references are not
  // reported, since the parse error already is.
  bool FAllParsed = true;
  std::vector<std::pair<size_t, TResDiagnostic>> FOut;  // file index, diagnostic
};

// A source that fails to parse contributes its parse error as a diagnostic and is skipped by every
// later phase. Clearing FAllParsed also silences reports of references that cannot be found.
TChecker::TChecker(const std::vector<TResSource>& sources) {
  FFiles.resize(sources.size());
  for (size_t i = 0; i < sources.size(); ++i) {
    TFile& f = FFiles[i];
    f.FileName = sources[i].FileName;
    FCurrent = i;
    try {
      f.Tree = ParseResource(sources[i].Text, f.FileName);
      f.Parsed = true;
    } catch (const EResourceError& e) {
      Report(TResPos{e.Line(), e.Column()}, e.Detail());
      FAllParsed = false;
    }
  }
}

// All files are indexed before any is checked, because a reference may name a component declared
// in a file checked later. Only the root's children are indexed, so the root name stays out of
// Components.
std::vector<TResDiagnostic> TChecker::Run() {
  for (FCurrent = 0; FCurrent < FFiles.size(); ++FCurrent)
    if (FFiles[FCurrent].Parsed)
      for (const TResObject& child : FFiles[FCurrent].Tree.Children) IndexNames(FFiles[FCurrent], child);
  IndexModules();
  for (FCurrent = 0; FCurrent < FFiles.size(); ++FCurrent)
    if (FFiles[FCurrent].Parsed) CheckObject(FFiles[FCurrent].Tree, true);
  // Sorting by file index, line and column, with a stable sort, keeps problems reported at the
  // same position in the order they were found.
  std::stable_sort(FOut.begin(), FOut.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.second.Pos.Line != b.second.Pos.Line) return a.second.Pos.Line < b.second.Pos.Line;
    return a.second.Pos.Column < b.second.Pos.Column;
  });
  std::vector<TResDiagnostic> out;
  out.reserve(FOut.size());
  for (auto& entry : FOut) out.push_back(std::move(entry.second));
  return out;
}

void TChecker::Report(TResPos pos, const String& message) {
  FOut.emplace_back(FCurrent, TResDiagnostic{FFiles[FCurrent].FileName, pos, message});
}

// Every component a resource declares, nested ones included, is owned by the root, so names are
// unique across the whole resource.
void TChecker::IndexNames(TFile& file, const TResObject& node) {
  if (!node.Name.empty()) {
    // try_emplace keeps the first declaration. The second one is reported with a pointer back to
    // the first.
    auto [it, added] = file.Components.try_emplace(UpperCase(node.Name), &node);
    if (!added)
      Report(node.Pos,
             u"duplicate component name " + node.Name + u" (also at " + PosText(it->second->Pos) + u")");
  }
  for (const TResObject& child : node.Children) IndexNames(file, child);
}

void TChecker::IndexModules() {
  for (FCurrent = 0; FCurrent < FFiles.size(); ++FCurrent) {
    const TFile& f = FFiles[FCurrent];
    if (!f.Parsed || f.Tree.Name.empty()) continue;
    // The first file with a given root name owns the module name; each later one is reported as a
    // duplicate.
    auto [it, added] = FModules.try_emplace(UpperCase(f.Tree.Name), FCurrent);
    if (!added) {
      const TFile& first = FFiles[it->second];
      Report(f.Tree.Pos, u"duplicate module name " + f.Tree.Name + u" (also in " + first.FileName + u":" +
                             PosText(first.Tree.Pos) + u")");
    }
  }
}

const TChecker::TFile* TChecker::FindModule(StringView name) const {
  auto it = FModules.find(UpperCase(name));
  return it == FModules.end() ? nullptr : &FFiles[it->second];
}

// When the class check fails, view stays empty and CheckProperties skips the properties. The
// children are still checked, so one bad class does not hide problems below it.
void TChecker::CheckObject(const TResObject& node, bool isRoot) {
  TResClassView view;
  if (const TMetaClass* cls = FSchema.FindClass(node.ClassName); !cls) {
    Report(node.ClassPos, u"unknown class " + node.ClassName);
  } else if (!cls->InheritsFrom(TComponent::StaticClass())) {
    Report(node.ClassPos, cls->ClassName() + u" is not a component class");
  } else if (!isRoot && !FSchema.CanCreate(*cls)) {
    // The root is created by the program; every other component by the loader, by its name.
    Report(node.ClassPos, u"class " + cls->ClassName() + u" is not registered for loading");
  } else {
    String error;
    // The schema may report an error while building the view; it is reported, and the properties
    // are then checked against whatever view came back.
    view = FSchema.Component(*cls, &error);
    if (!error.empty()) Report(node.ClassPos, u"cannot create a " + cls->ClassName() + u": " + error);
  }
  CheckProperties(view, node.Properties);
  for (const TResObject& child : node.Children) CheckObject(child, false);
}

void TChecker::CheckProperties(const TResClassView& view, const std::vector<TResProperty>& props) {
  if (!view) return;
  for (const TResProperty& prop : props) CheckProperty(view, prop);
}

void TChecker::CheckProperty(TResClassView view, const TResProperty& prop) {
  StringView name = prop.Name;
  // A dotted name such as Font.Size walks one object property per part, for example into Font,
  // then checks the last part against that sub-object's class.
  for (size_t dot; (dot = name.find(u'.')) != StringView::npos; name = name.substr(dot + 1)) {
    const StringView part = name.substr(0, dot);
    const TPropInfo* info = FSchema.FindPublished(view, part);
    if (!info || info->Kind() != TPropKind::Object) {
      Report(prop.Pos, String(part) + u" is not an object property of " + view.Class->ClassName());
      return;
    }
    const TResClassView sub = FSchema.SubObject(view, *info);
    if (TResourceSchema::Unassigned(view, sub, *info)) {
      Report(prop.Pos, info->Name() + u" of " + view.Class->ClassName() + u" is not assigned");
      return;
    }
    // An empty sub-view that is not reported as unassigned ends the check silently.
    if (!sub) return;
    view = sub;
  }
  if (const TPropInfo* info = FSchema.FindPublished(view, name)) {
    CheckValue(view, *info, prop.Value);
  } else if (const TResDefinedProp* defined = FSchema.FindDefined(view, name)) {
    if (defined->Binary && prop.Value.Kind != TResValueKind::Binary)
      Report(prop.Value.Pos,
             u"binary data expected for " + defined->Name + u" but " + DescribeValue(prop.Value) + u" found");
  } else if (view.Instance) {
    Report(prop.Pos, u"unknown property " + String(name) + u" of " + view.Class->ClassName());
  }
}

void TChecker::CheckValue(const TResClassView& view, const TPropInfo& info, const TResValue& value) {
  auto wrong = [&](const String& expected) {
    Report(value.Pos, expected + u" expected for " + info.Name() + u" but " + DescribeValue(value) + u" found");
  };
  // Object properties are handled before the switch, which is why the Object case below only
  // breaks.
  if (info.Kind() == TPropKind::Object) {
    CheckObjectValue(view, info, value);
    return;
  }
  switch (info.Kind()) {
    case TPropKind::Integer: {
      int32_t named;
      if (value.Kind == TResValueKind::Integer) {
        // Same 32-bit limit as the loader; for example 3000000000 is reported.
        if (!FitsInt32(value.Int)) Report(value.Pos, u"integer out of range for " + info.Name());
      } else if (value.Kind == TResValueKind::Ident && info.Idents()) {
        if (!info.Idents()->IdentToInt(value.Text, named))
          Report(value.Pos, value.Text + u" is not a named value of " + info.Name());
      } else {
        wrong(u"integer");
      }
      return;
    }
    case TPropKind::Int64:
      if (value.Kind != TResValueKind::Integer) wrong(u"integer");
      return;
    case TPropKind::Float:
      if (value.Kind != TResValueKind::Integer && value.Kind != TResValueKind::Float) wrong(u"number");
      return;
    case TPropKind::String:
      if (value.Kind != TResValueKind::String) wrong(u"string");
      return;
    case TPropKind::Boolean:
      if (!IsIdent(value, u"True") && !IsIdent(value, u"False")) wrong(u"True or False");
      return;
    case TPropKind::Enumeration:
      if (value.Kind != TResValueKind::Ident)
        wrong(info.EnumType()->TypeName() + u" value");
      else if (info.EnumType()->ValueOf(value.Text) < 0)
        Report(value.Pos, value.Text + u" is not a " + info.EnumType()->TypeName() + u" value");
      return;
    case TPropKind::Set:
      if (value.Kind != TResValueKind::Set) {
        wrong(u"set");
        return;
      }
      for (const TResValue& item : value.Items) {
        const int v = info.EnumType()->ValueOf(item.Text);
        // Same 64-ordinal limit as the loader's set mask.
        if (v < 0 || v >= 64)
          Report(item.Pos, item.Text + u" is not a " + info.EnumType()->TypeName() + u" value");
      }
      return;
    case TPropKind::Component:
      if (value.Kind != TResValueKind::Ident)
        wrong(u"component name");
      else
        CheckReference(info, value);
      return;
    case TPropKind::Event:
      // Unlike the loader, the handler name is not looked up; only its kind is checked.
      if (value.Kind != TResValueKind::Ident) wrong(u"handler name");
      return;
    case TPropKind::Object:
      break;
  }
}

// Mirrors the loader's rule that an object property takes only a collection of items. Each item's
// properties are then checked against the collection's item class.
void TChecker::CheckObjectValue(const TResClassView& view, const TPropInfo& info, const TResValue& value) {
  if (value.Kind != TResValueKind::Collection) {
    Report(value.Pos, info.Name() + u" is an object: set its properties as " + info.Name() + u".Name");
    return;
  }
  const TResClassView object = FSchema.SubObject(view, info);
  if (TResourceSchema::Unassigned(view, object, info)) {
    Report(value.Pos, info.Name() + u" of " + view.Class->ClassName() + u" is not assigned");
    return;
  }
  if (!object) return;
  if (!TResourceSchema::IsCollection(object)) {
    Report(value.Pos, info.Name() + u" is not a collection");
    return;
  }
  const TResClassView item = FSchema.CollectionItem(object);
  for (const TResCollectionItem& entry : value.CollectionItems) CheckProperties(item, entry.Properties);
}

void TChecker::CheckReference(const TPropInfo& info, const TResValue& value) {
  if (IsIdent(value, u"nil")) return;
  const TResObject* target = Resolve(value);
  // The class is compared only when the target resolves, the property names a class, and the
  // target's class is known to the schema.
  if (!target || !info.ObjectClass()) return;
  const TMetaClass* cls = FSchema.FindClass(target->ClassName);
  if (cls && !cls->InheritsFrom(*info.ObjectClass()))
    Report(value.Pos, info.Name() + u" takes a " + info.ObjectClass()->ClassName() + u" but " + value.Text +
                          u" is a " + cls->ClassName());
}

// Names resolve as the loader resolves them: "Name" among the components of this resource, then
// the root itself, then the other roots; "Module.Name" among the components of the module so named.
const TResObject* TChecker::Resolve(const TResValue& value) {
  // For example, "Form2.Button1" looks for a module named Form2, preferring the current file when
  // its root has that name, then for Button1 among that module's components.
  const TFile& file = FFiles[FCurrent];
  const String& path = value.Text;
  const auto missing = [&]() -> const TResObject* {
    Report(value.Pos, u"reference " + path + u" names no component");
    return nullptr;
  };
  const size_t dot = path.find(u'.');
  if (dot == String::npos) {
    if (auto it = file.Components.find(UpperCase(path)); it != file.Components.end()) return it->second;
    if (SameText(file.Tree.Name, path)) return &file.Tree;
    if (const TFile* module = FindModule(path)) return &module->Tree;
    // While some file failed to parse, the name might belong to it, so nothing is reported.
    return FAllParsed ? missing() : nullptr;
  }
  const StringView moduleName = StringView(path).substr(0, dot);
  const StringView name = StringView(path).substr(dot + 1);
  // An empty part or a second dot, as in "A.B.C", can never resolve.
  if (moduleName.empty() || name.empty() || name.find(u'.') != StringView::npos) return missing();
  const TFile* module = SameText(file.Tree.Name, moduleName) ? &file : FindModule(moduleName);
  if (!module) {
    if (FAllParsed)
      Report(value.Pos, u"reference " + path + u" names no component: no module " + String(moduleName) +
                            u" among the resources checked");
    return nullptr;
  }
  if (auto it = module->Components.find(UpperCase(name)); it != module->Components.end()) return it->second;
  return missing();
}

}  // namespace

// Compiler-style text: file:line:column: error: message.
String TResDiagnostic::Text() const {
  return FileName + u":" + IntToStr(Pos.Line) + u":" + IntToStr(Pos.Column) + u": error: " + Message;
}

// One checker per call, so each run starts with empty tables and diagnostics.
std::vector<TResDiagnostic> CheckResources(const std::vector<TResSource>& sources) {
  TChecker checker(sources);
  return checker.Run();
}

}  // namespace kv
