// The normal form of a resource: the parsed tree put in the writer's order and spelling, then
// formatted. Only what the registries know is changed; anything else is kept as written.
#include "platform/classes/Component.h"
#include "platform/classes/PropertyRegistry.h"
#include "platform/resources/ResourceCheck.h"
#include "platform/resources/ResourceParser.h"
#include "platform/resources/ResourceSchema.h"
#include "platform/resources/ResourceText.h"

#include <algorithm>
#include <limits>

namespace kv {

namespace {

// Place of a name the class does not know: after every known one, in the order written.
constexpr size_t Unplaced = std::numeric_limits<size_t>::max();

void MakeIdent(TResValue& v, const String& text) {
  v.Kind = TResValueKind::Ident;
  v.Text = text;
}

class TNormalizer {
 public:
  void Object(TResObject& node) {
    TResClassView view;
    if (const TMetaClass* cls = FSchema.FindClass(node.ClassName)) {
      node.ClassName = cls->ClassName();
      if (cls->InheritsFrom(TComponent::StaticClass())) view = FSchema.Component(*cls);
    }
    Properties(view, node.Properties);
    for (TResObject& child : node.Children) Object(child);
  }

 private:
  void Properties(const TResClassView& view, std::vector<TResProperty>& props) {
    std::vector<std::pair<std::vector<size_t>, TResProperty>> placed;
    placed.reserve(props.size());
    for (TResProperty& prop : props) {
      std::vector<size_t> key = Place(view, prop);
      placed.emplace_back(std::move(key), std::move(prop));
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < props.size(); ++i) props[i] = std::move(placed[i].second);
  }

  // Spells the property's path and value as declared, and answers its place in the writer's order:
  // for each part of the path, its position among the published properties of the object it belongs
  // to, or after them among the defined ones.
  std::vector<size_t> Place(TResClassView view, TResProperty& prop) {
    const std::vector<String> parts = SplitString(prop.Name, u'.');
    std::vector<size_t> key;
    String name;
    for (size_t i = 0; i < parts.size(); ++i) {
      const bool last = i + 1 == parts.size();
      size_t index = 0;
      const TPropInfo* info = FSchema.FindPublished(view, parts[i], &index);
      const TResDefinedProp* defined = nullptr;
      if (info && (last || info->Kind() == TPropKind::Object)) {
        key.push_back(index);
        name += info->Name();
      } else if (last && view && (defined = FSchema.FindDefined(view, parts[i], &index))) {
        key.push_back(GetPropList(*view.Class).Properties().size() + index);
        name += defined->Name;
      } else {
        // Unknown from here on: the rest of the path stays as written.
        key.push_back(Unplaced);
        for (size_t j = i; j < parts.size(); ++j) name += (j > i ? u"." : u"") + parts[j];
        break;
      }
      if (last) {
        if (info) Value(view, *info, prop.Value);
      } else {
        name += u'.';
        view = FSchema.SubObject(view, *info);
      }
    }
    prop.Name = std::move(name);
    return key;
  }

  // Spells a value as the writer would; a value the property cannot take is left alone.
  void Value(const TResClassView& view, const TPropInfo& info, TResValue& v) {
    switch (info.Kind()) {
      case TPropKind::Integer: {
        const TIdentMap* idents = info.Idents();
        int32_t n;
        if (idents && v.Kind == TResValueKind::Ident && idents->IdentToInt(v.Text, n)) {
          v.Kind = TResValueKind::Integer;
          v.Int = n;
        }
        if (idents && v.Kind == TResValueKind::Integer && v.Int >= std::numeric_limits<int32_t>::min() &&
            v.Int <= std::numeric_limits<int32_t>::max())
          if (const String* named = idents->IntToIdent(static_cast<int32_t>(v.Int))) MakeIdent(v, *named);
        return;
      }
      case TPropKind::Float:
        if (v.Kind == TResValueKind::Integer) {
          v.Kind = TResValueKind::Float;
          v.Float = static_cast<double>(v.Int);
        }
        return;
      case TPropKind::Boolean:
        if (IsIdent(v, u"True")) MakeIdent(v, u"True");
        if (IsIdent(v, u"False")) MakeIdent(v, u"False");
        return;
      case TPropKind::Enumeration:
        if (v.Kind == TResValueKind::Ident)
          if (const int n = info.EnumType()->ValueOf(v.Text); n >= 0)
            MakeIdent(v, info.EnumType()->NameOf(n));
        return;
      case TPropKind::Set:
        if (v.Kind == TResValueKind::Set) SetValue(*info.EnumType(), v);
        return;
      case TPropKind::Component:
      case TPropKind::Event:
        if (IsIdent(v, u"nil")) MakeIdent(v, u"nil");
        return;
      case TPropKind::Object:
        if (v.Kind == TResValueKind::Collection) {
          const TResClassView collection = FSchema.SubObject(view, info);
          const TResClassView item =
              collection.Instance ? FSchema.CollectionItem(collection) : TResClassView();
          for (TResCollectionItem& entry : v.CollectionItems) Properties(item, entry.Properties);
        }
        return;
      case TPropKind::Int64:
      case TPropKind::String:
        return;
    }
  }

  static void SetValue(const TEnumInfo& type, TResValue& v) {
    uint64_t mask = 0;
    for (const TResValue& item : v.Items) {
      const int n = type.ValueOf(item.Text);
      if (n < 0 || n >= 64) return;
      mask |= uint64_t(1) << n;
    }
    size_t k = 0;
    for (int n = 0; n < 64; ++n)
      if (mask & (uint64_t(1) << n)) MakeIdent(v.Items[k++], type.NameOf(n));
    v.Items.resize(k);
  }

  TResourceSchema FSchema;
};

}  // namespace

String NormalResourceText(StringView text, const String& fileName) {
  TResObject tree = ParseResource(text, fileName);
  TNormalizer normalizer;
  normalizer.Object(tree);
  return FormatResource(tree);
}

}  // namespace kv
