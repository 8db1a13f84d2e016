#include "Render.h"

#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/controls/DataModule.h"
#include "platform/controls/Form.h"
#include "platform/device/CairoDevice.h"
#include "platform/graphics/Canvas.h"
#include "platform/io/AtomicSave.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Stream.h"
#include "platform/resources/Reader.h"
#include "platform/resources/References.h"
#include "platform/resources/ResourceCheck.h"
#include "platform/resources/ResourceError.h"
#include "platform/resources/ResourceParser.h"

#include <algorithm>
#include <memory>
#include <set>

namespace kv {
namespace {

// The headless backend measuring text as Cairo draws it, so that controls sized by their text fit
// the pictures. Installed for the life of the scope, inside the headless driver's.
class TCairoMeasureScope {
 public:
  TCairoMeasureScope() : FPrevious(SetBackend(&FBackend)) {}
  ~TCairoMeasureScope() { SetBackend(FPrevious); }
  TCairoMeasureScope(const TCairoMeasureScope&) = delete;
  TCairoMeasureScope& operator=(const TCairoMeasureScope&) = delete;

 private:
  class TMeasuringBackend : public THeadlessBackend {
   public:
    TPaintDevice& MeasureDevice() override { return FMeasure; }

   private:
    TCairoDevice FMeasure{1, 1};
  };
  TMeasuringBackend FBackend;
  TBackend* FPrevious;
};

enum class TRootKind { Form, Module };

// One root object of a file, with what it is and whether it is drawn.
struct TRoot {
  String FileName;
  TResObject* Tree;
  const TMetaClass* Class;
  TRootKind Kind;
  bool Drawn;  // a form of the files given (not of a --data file)
};

struct TSourceFile {
  String FileName;
  std::vector<TResObject> Roots;
};

void Report(std::ostream& err, const String& fileName, TResPos pos, const String& message,
            const char* level = "error") {
  std::string text = StringToUtf8(fileName);
  if (pos.Line > 0) text += ":" + std::to_string(pos.Line) + ":" + std::to_string(pos.Column);
  err << text << ": " << level << ": " << StringToUtf8(message) << "\n";
}

// The file's text (UTF-8); false after reporting why it cannot be read.
bool ReadText(const std::string& path, String& text, std::ostream& err) {
  try {
    TFileStream file(Utf8ToString(path), fmOpenRead | fmShareDenyWrite);
    std::string bytes(static_cast<size_t>(file.Size()), '\0');
    file.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    text = Utf8ToString(bytes);
    return true;
  } catch (const std::exception& e) {
    err << path << ": error: cannot read the file: " << e.what() << "\n";
    return false;
  }
}

// Event properties lose their handler names: the program's handlers do not exist here, and a
// designer runs none.
void UnbindEvents(std::vector<TResProperty>& properties, const TMetaClass* cls) {
  if (!cls) return;
  const TPropList& list = GetPropList(*cls);
  for (TResProperty& prop : properties) {
    const TPropInfo* info = list.Find(prop.Name);
    if (info && info->Kind() == TPropKind::Event && prop.Value.Kind == TResValueKind::Ident) prop.Value.Text = u"nil";
  }
}

void UnbindEvents(TResObject& node) {
  UnbindEvents(node.Properties, FindClass(node.ClassName));
  for (TResObject& child : node.Children) UnbindEvents(child);
}

// What a root is; false after reporting a root that cannot be drawn or loaded.
bool Classify(const String& fileName, TResObject& tree, bool drawn, std::vector<TRoot>& roots, std::ostream& err) {
  const TMetaClass* cls = FindClass(tree.ClassName);
  if (!cls) {
    Report(err, fileName, tree.ClassPos, u"unknown class " + tree.ClassName);
    return false;
  }
  TRootKind kind;
  if (cls->InheritsFrom(TForm::StaticClass()))
    kind = TRootKind::Form;
  else if (cls->InheritsFrom(TDataModule::StaticClass()))
    kind = TRootKind::Module;
  else {
    Report(err, fileName, tree.ClassPos, cls->ClassName() + u" is neither a form nor a data module: nothing to draw");
    return false;
  }
  if (!cls->CanCreate()) {
    Report(err, fileName, tree.ClassPos, u"class " + cls->ClassName() + u" cannot be created by name");
    return false;
  }
  roots.push_back({fileName, &tree, cls, kind, drawn && kind == TRootKind::Form});
  return true;
}

// Creates the root's component and reads it; nullptr after reporting a failure.
std::unique_ptr<TComponent> Load(const TRoot& root, bool designing, std::ostream& err) {
  std::unique_ptr<TComponent> component;
  try {
    component.reset(dynamic_cast<TComponent*>(root.Class->Create(nullptr)));
    if (!component) throw Exception(u"the class makes no component");
    // Before reading: the components the load creates take the state from their owner.
    if (designing) component->SetDesigning(true);
    TResourceReader(*root.Tree, root.FileName).ReadRootComponent(*component);
    return component;
  } catch (const EResourceError& e) {
    Report(err, e.FileName(), {e.Line(), e.Column()}, e.Detail());
  } catch (const std::exception& e) {
    Report(err, root.FileName, root.Tree->Pos, u"cannot load " + root.Tree->Name + u": " + Utf8ToString(e.what()));
  }
  return nullptr;
}

std::string RenderPng(THeadlessDriver& ui, TForm& form) {
  // Shown but not activated: in a designer no control has the focus.
  form.SetVisible(true);
  ui.ProcessMessages();
  TCairoDevice page(std::max(form.Width(), 1), std::max(form.Height(), 1), clWhite);
  TCanvas canvas(&page);
  form.PaintWindowTree(canvas, {0, 0, form.Width(), form.Height()});
  return page.EncodePng();
}

}  // namespace

int RenderForms(const TRenderOptions& options, std::ostream& out, std::ostream& err) {
  // 1. Every file read and parsed, every root classified: nothing is loaded when one is wrong.
  std::vector<TSourceFile> files;
  files.reserve(options.Files.size() + options.DataFiles.size());
  std::vector<TRoot> roots;
  bool failed = false;
  auto parse = [&](const std::string& path, bool drawn) {
    String text;
    if (!ReadText(path, text, err)) {
      failed = true;
      return;
    }
    files.push_back({Utf8ToString(path), {}});
    TSourceFile& file = files.back();
    try {
      file.Roots = ParseResources(text, file.FileName);
    } catch (const EResourceError& e) {
      Report(err, e.FileName(), {e.Line(), e.Column()}, e.Detail());
      failed = true;
      return;
    }
    for (TResObject& tree : file.Roots) {
      if (!Classify(file.FileName, tree, drawn, roots, err)) failed = true;
      UnbindEvents(tree);
    }
  };
  for (const std::string& path : options.Files) parse(path, true);
  for (const std::string& path : options.DataFiles) parse(path, false);
  if (failed) return 1;

  // Pictures are named after their forms: two forms of one name would overwrite each other.
  std::set<String> pictureNames;
  for (const TRoot& root : roots) {
    if (!root.Drawn) continue;
    const String name = UpperCase(root.Tree->Name.empty() ? root.Class->ClassName() : root.Tree->Name);
    if (!pictureNames.insert(name).second) {
      Report(err, root.FileName, root.Tree->Pos, u"another form is named " + root.Tree->Name + u": both would draw to one picture");
      failed = true;
    }
  }
  if (failed) return 1;
  if (std::none_of(roots.begin(), roots.end(), [](const TRoot& r) { return r.Drawn; })) {
    err << "kvres: no form to draw among the files given (--data files are not drawn)\n";
    return 1;
  }
  const String outDir = Utf8ToString(options.OutDir);
  if (!ForceDirectories(outDir) || !DirectoryExists(outDir)) {
    err << options.OutDir << ": error: cannot make the folder\n";
    return 1;
  }

  // 2. Modules first, then forms; a form's references into a module wait for it either way, but a
  // module loaded first lets each bound control show its field as the form loads.
  THeadlessDriver ui;
  TCairoMeasureScope cairoMetrics;
  std::vector<std::unique_ptr<TComponent>> modules;
  std::vector<std::pair<const TRoot*, std::unique_ptr<TForm>>> forms;
  for (const TRoot& root : roots) {
    if (root.Kind != TRootKind::Module) continue;
    std::unique_ptr<TComponent> module = Load(root, false, err);
    if (!module) return 1;
    modules.push_back(std::move(module));
  }
  for (const TRoot& root : roots) {
    if (!root.Drawn) continue;
    std::unique_ptr<TComponent> loaded = Load(root, true, err);
    if (!loaded) return 1;
    forms.emplace_back(&root, std::unique_ptr<TForm>(static_cast<TForm*>(loaded.release())));
  }
  for (const TPendingReference& ref : WaitingReferences())
    Report(err, ref.FileName ? *ref.FileName : String(), ref.Pos,
           ref.Path + u" shows nothing: no module " + ref.Path.substr(0, ref.Path.find(u'.')) +
               u" among the files given (--data MODULE.kvr)",
           "warning");

  // 3. The pictures.
  int status = 0;
  for (auto& [root, form] : forms) {
    const String name = root->Tree->Name.empty() ? root->Class->ClassName() : root->Tree->Name;
    const String path = outDir + u"/" + name + u".png";
    try {
      SaveFileAtomically(path, RenderPng(ui, *form));
      out << StringToUtf8(path) << "\n";
    } catch (const std::exception& e) {
      err << StringToUtf8(path) << ": error: cannot draw or write the picture: " << e.what() << "\n";
      status = 1;
    }
  }
  forms.clear();  // before the modules they show
  modules.clear();
  return status;
}

}  // namespace kv
