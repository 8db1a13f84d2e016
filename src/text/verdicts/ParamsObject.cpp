// TParamsObject: parameter lists and the composition of a message from its templates.
#include "text/verdicts/CheckResult.h"

#include "platform/rtl/FloatText.h"
#include "platform/rtl/StringTable.h"
#include "text/verdicts/ValueParse.h"
#include "platform/classes/PropertyRegistry.h"

#include <algorithm>

namespace kv {

// Holds the parameters of a message in four lists (strings, integers, floats and item references)
// and composes the message text from string-table templates. GetMessage runs one TMessageComposer
// over the main template and then, when SecondMessageId is nonzero, over the second one. Both
// passes share one TRunningIndexes, so the second template continues with the parameters the first
// left unused. The composer scans a template for "%" codes, and each code takes the next parameter
// of its kind. When bold, each value is wrapped in "!B" and "!b" marks. Item references can take
// names from a hook set through SetItemNameProc.
KV_REGISTER(TParamsObject) {}

namespace {

// One hook is shared by ItemNameProc and SetItemNameProc; the function-local static is built on
// first use.
THook<TItemNameProc>& ItemNameHook() {
  static THook<TItemNameProc> hook;
  return hook;
}

constexpr int kUnknownErrorId = 2747;
constexpr int kTemplateInStringId = 12;

// Positions of the next unused parameters; the main and the second message share them.
struct TRunningIndexes {
  int Strings = 0;
  int Numbers = 0;  // integers and floats alike
  int Refs = 0;
};

bool IsDigit(Char c) { return c >= u'0' && c <= u'9'; }

// Width and decimals of %D and %F.
struct TWidthGroup {
  bool Given = false;
  int Width = 0;
  int Decimals = 0;
};

// Reads at most two digits starting at i; -1 when there is none.
int ReadTwoDigits(StringView s, size_t& i) {
  if (i >= s.size() || !IsDigit(s[i])) return -1;
  int v = 0;
  // At most two digits are consumed: "123" gives 12 and leaves i on the '3'.
  for (int n = 0; n < 2 && i < s.size() && IsDigit(s[i]); ++n, ++i) v = v * 10 + (s[i] - u'0');
  return v;
}

// A group written before the letter: anything from digits and "."; width, then "." decimals.
TWidthGroup ParseLeadingGroup(StringView group) {
  TWidthGroup g;
  g.Given = true;
  size_t i = 0;
  // A group that starts with "." gives width 0, and digits beyond the first two are skipped up to
  // the '.'. For example, "8.2" gives width 8 and decimals 2, while "123.4" gives width 12 and
  // decimals 4.
  g.Width = std::max(0, ReadTwoDigits(group, i));
  while (i < group.size() && group[i] != u'.') ++i;
  if (i < group.size()) {
    ++i;
    g.Decimals = std::max(0, ReadTwoDigits(group, i));
  }
  return g;
}

// A group right after D or F: one or two digits, optionally "." and one or two digits. A "."
// not followed by a digit is left in the template (it may end the sentence).
TWidthGroup ParseTrailingGroup(StringView t, size_t& i) {
  TWidthGroup g;
  const int width = ReadTwoDigits(t, i);
  if (width < 0) return g;
  g.Given = true;
  g.Width = width;
  // The '.' is consumed only when a digit follows it, so in "%D5." the width is 5 and the dot
  // stays in the text.
  if (i + 1 < t.size() && t[i] == u'.' && IsDigit(t[i + 1])) {
    ++i;
    g.Decimals = ReadTwoDigits(t, i);
  }
  return g;
}

class TMessageComposer {
 public:
  TMessageComposer(const TParamsObject& params, TRunningIndexes& indexes) : FParams(params), FIdx(indexes) {}

  // With appendUnused, every string parameter not yet used by a code is added at the end, each
  // after a space.
  String Compose(int32_t id, bool bold, bool appendUnused) {
    FBold = bold;
    String tmpl;
    // Id 12 takes its template from the next string parameter, which then counts as used.
    if (id == kTemplateInStringId) tmpl = FParams.GetString(FIdx.Strings++);
    else if (id >= 0) tmpl = LoadStr(id);
    // An id with no template gives the unknown-error text followed by the id. A negative id
    // composes an empty template, so only appended strings can appear.
    if (id >= 0 && tmpl.empty()) return LoadStr(kUnknownErrorId) + IntToStr(id);

    String out;
    out.reserve(tmpl.size() + 32);
    const StringView t = tmpl;
    size_t i = 0;
    while (i < t.size()) {
      const size_t p = t.find(u'%', i);
      if (p == StringView::npos) {
        out.append(t.substr(i));
        break;
      }
      out.append(t.substr(i, p - i));
      // ExpandCode appends the expansion. It returns the position after the code, or just after
      // the '%' when there is no code.
      i = ExpandCode(t, p, out);
    }
    if (appendUnused) {
      for (; FIdx.Strings < FParams.StringCount(); ++FIdx.Strings) {
        out += u' ';
        out += FParams.GetString(FIdx.Strings);
      }
    }
    return out;
  }

 private:
  // Expands the code whose "%" is at p; answers where scanning goes on.
  size_t ExpandCode(StringView t, size_t p, String& out) {
    size_t j = p + 1;
    while (j < t.size() && (IsDigit(t[j]) || t[j] == u'.')) ++j;
    const StringView group = t.substr(p + 1, j - p - 1);
    // A '%' followed only by digits or dots up to the end of the template is copied, and those
    // characters stay as text.
    if (j >= t.size()) return CopyPercent(p, out);
    size_t next = j + 1;
    switch (UpCase(t[j])) {
      case u'%':
        // "%%" gives one '%'. With a group between, as in "%5%", it is not a code.
        if (!group.empty()) return CopyPercent(p, out);
        out += u'%';
        return next;
      case u'S':
        // A missing string parameter expands to an empty string, still inside bold marks when
        // bold.
        Bold(out, FParams.GetString(FIdx.Strings++));
        return next;
      case u'D': {
        // The trailing group is read only when no group leads. In "%8D5" the leading "8" wins and
        // the "5" stays as text.
        const TWidthGroup g = group.empty() ? ParseTrailingGroup(t, next) : ParseLeadingGroup(group);
        // %D and %F draw on one running index. After "%D %F", the float read is FFloats[1],
        // because the integer used index 0.
        const int32_t v = FParams.GetInteger(FIdx.Numbers++);
        // With a width group, the integer is formatted through FloatToText with that width and
        // those decimals. Without one, it is plain digits, or nothing for UNDEFINED_INT.
        if (g.Given) Bold(out, FloatToText(g.Width, g.Decimals, v));
        else Bold(out, v == UNDEFINED_INT ? String() : IntToStr(v));
        return next;
      }
      case u'F': {
        const TWidthGroup g = group.empty() ? ParseTrailingGroup(t, next) : ParseLeadingGroup(group);
        Bold(out, FloatToText(g.Width, g.Decimals, FParams.GetFloat(FIdx.Numbers++)));
        return next;
      }
      case u'G': {
        const double v = FParams.GetFloat(FIdx.Numbers++);
        // An undefined float adds nothing, not even bold marks. Otherwise the value is written in
        // the general format with 15 significant digits.
        if (v != UNDEFINED_FLOAT) Bold(out, FloatToStrF(v, TFloatFormat::ffGeneral, 15, 0));
        return next;
      }
      case u'I':
        // An item reference is always wrapped in bold marks, whatever FBold says.
        out += u"!B[";
        out += ItemRefText();
        out += u"]!b";
        return next;
      default:
        return CopyPercent(p, out);
    }
  }

  // Not a code: the "%" is copied and what follows it stays in the template.
  static size_t CopyPercent(size_t p, String& out) {
    out += u'%';
    return p + 1;
  }

  void Bold(String& out, const String& value) const {
    if (FBold) out += u"!B";
    out += value;
    if (FBold) out += u"!b";
  }

  String ItemRefText() {
    TItemRef ref;
    // A missing reference shows as "/" alone.
    if (!FParams.GetItemRef(FIdx.Refs++, ref)) return u"/";
    String s;
    // The name is prefixed only when a hook is set and the item id is defined. For example, Number
    // 3 and SubNumber 7 without a name give "3/7".
    if (const TItemNameProc itemName = ItemNameProc(); itemName && ref.ItemId != UNDEFINED_INT)
      s = itemName(ref.ItemId) + u" ";
    if (ref.Number != -1) s += IntToStr(ref.Number);
    s += u'/';
    if (ref.SubNumber != UNDEFINED_INT) s += IntToStr(ref.SubNumber);
    return s;
  }

  const TParamsObject& FParams;
  TRunningIndexes& FIdx;
  bool FBold = true;
};

}  // namespace

TItemNameProc ItemNameProc() { return ItemNameHook().Get(); }
TItemNameProc SetItemNameProc(TItemNameProc proc) { return ItemNameHook().Set(std::move(proc)); }

TParamsObject::TParamsObject() = default;

TParamsObject::~TParamsObject() { Clear(); }

void TParamsObject::Clear() {
  FStrings.clear();
  FIntegers.clear();
  FFloats.clear();
  FItemRefs.clear();
}

int TParamsObject::StringCount() const { return static_cast<int>(FStrings.size()); }

void TParamsObject::AddString(const String& text) { FStrings.push_back(text); }
void TParamsObject::AddInteger(int32_t value) { FIntegers.push_back(value); }
void TParamsObject::AddFloat(double value) { FFloats.push_back(value); }
void TParamsObject::AddItemRef(const TItemRef& ref) { FItemRefs.push_back(ref); }

// Each getter answers its no-value form for an index outside its list (empty string, UNDEFINED_INT
// or UNDEFINED_FLOAT), so a template with more codes than parameters still composes.
String TParamsObject::GetString(int index) const {
  return index >= 0 && index < StringCount() ? FStrings[static_cast<size_t>(index)] : String();
}

int32_t TParamsObject::GetInteger(int index) const {
  return index >= 0 && index < IntegerCount() ? FIntegers[static_cast<size_t>(index)] : UNDEFINED_INT;
}

double TParamsObject::GetFloat(int index) const {
  return index >= 0 && index < FloatCount() ? FFloats[static_cast<size_t>(index)] : UNDEFINED_FLOAT;
}

// For a bad index, ref is also reset to a default TItemRef.
bool TParamsObject::GetItemRef(int index, TItemRef& ref) const {
  if (index < 0 || index >= ItemRefCount()) {
    ref = TItemRef();
    return false;
  }
  ref = FItemRefs[static_cast<size_t>(index)];
  return true;
}

void TParamsObject::SetMessageId(int32_t value) { MessageId = value; }

void TParamsObject::GetMessage(String& text) const {
  TRunningIndexes indexes;
  TMessageComposer composer(*this, indexes);
  // The main message is bold. It takes the unused strings only when there is no second message;
  // otherwise they follow the second one.
  String main = composer.Compose(MessageId, true, SecondMessageId == 0);
  if (SecondMessageId == 0) {
    text = std::move(main);
    return;
  }
  const String second = composer.Compose(SecondMessageId, false, true);
  // Trim drops the joining space when either part is empty.
  text = Trim(main + u" " + second);
}

void TParamsObject::CopyParamsTo(TParamsObject& target) const {
  // Copying onto itself would clear the very lists being copied, so a self-copy returns at once.
  if (&target == this) return;
  target.Clear();
  target.MessageId = MessageId;
  target.SecondMessageId = SecondMessageId;
  target.FStrings = FStrings;
  target.FIntegers = FIntegers;
  target.FFloats = FFloats;
  target.FItemRefs = FItemRefs;
}

// An empty target gets a new object; an existing one is overwritten in place.
void TParamsObject::AssignTo(std::unique_ptr<TParamsObject>& target) const {
  if (!target) target = std::make_unique<TParamsObject>();
  CopyParamsTo(*target);
}

}  // namespace kv
