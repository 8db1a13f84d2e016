// A text resource as data: the parser builds this tree, the loader reads components from it, and
// the writer builds one from components before turning it into text.
#pragma once

#include "platform/rtl/KVString.h"

#include <cstdint>
#include <vector>

namespace kv {

struct TResPos {
  int Line = 0;
  int Column = 0;
};

enum class TResValueKind {
  Integer,     // 123, -5, $FF (64-bit)
  Float,       // 1.5, -2e10
  String,      // 'text'#13#10'more' + 'and more'
  Ident,       // True, nil, taCenter, Module.Field, FieldChange (dotted names kept whole)
  Set,         // [a, b]: Items hold Ident values
  List,        // ( value value ... ): Items
  Collection,  // < item ... end item ... end >: CollectionItems
  Binary,      // { 0A1B... }: Bytes
};

struct TResProperty;

struct TResCollectionItem {
  TResPos Pos;
  std::vector<TResProperty> Properties;
};

struct TResValue {
  TResValueKind Kind = TResValueKind::Integer;
  TResPos Pos;
  int64_t Int = 0;
  double Float = 0;
  String Text;  // String and Ident
  std::vector<TResValue> Items;
  std::vector<TResCollectionItem> CollectionItems;
  std::vector<uint8_t> Bytes;
};

// What a value is, for messages: "integer", "identifier 'x'", "binary data", ...
String DescribeValue(const TResValue& v);
// The identifier text (without case), as written for Booleans and the like.
inline bool IsIdent(const TResValue& v, StringView text) {
  return v.Kind == TResValueKind::Ident && SameText(v.Text, text);
}
inline bool FitsInt32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

struct TResProperty {
  String Name;  // as written, dotted path included ("Font.Style")
  TResPos Pos;
  TResValue Value;
};

struct TResObject {
  TResPos Pos;
  String Name;  // may be empty
  String ClassName;
  TResPos ClassPos;
  std::vector<TResProperty> Properties;
  std::vector<TResObject> Children;
};

}  // namespace kv
