// TStrings: the platform's abstract list of strings with an object beside each, and TStringList,
// the list that stores them (optionally sorted, case-insensitive by default). Controls that show
// lines override the virtual Get/Put/Insert/Delete/Clear hooks to keep their own storage.
// In resources the lines are the defined property "Strings", a list of strings.
#pragma once

#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"

#include <functional>
#include <vector>

namespace kv {

class TReader;
class TWriter;

KV_DECLARE_EXCEPTION(EStringListError, EListError);

class TStrings : public TPersistent {
  KV_CLASS(TStrings, TPersistent)
 public:
  virtual String Get(int index) const = 0;
  virtual int GetCount() const = 0;
  virtual TObject* GetObject(int index) const;  // the base keeps no objects: nullptr
  // The base replaces the line by Delete and InsertObject, keeping its object.
  virtual void Put(int index, const String& s);
  virtual void PutObject(int index, TObject* object);  // the base ignores it
  virtual void Insert(int index, const String& s) = 0;
  virtual void InsertObject(int index, const String& s, TObject* object);
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  // Appends; answers the index the line took.
  virtual int Add(const String& s);
  virtual int AddObject(const String& s, TObject* object);
  virtual int IndexOf(StringView s) const;  // first equal line (CompareStrings), -1 when none
  virtual void Exchange(int index1, int index2);
  void Move(int curIndex, int newIndex);
  void AddStrings(const TStrings& strings);

  int Count() const { return GetCount(); }
  String Strings(int index) const { return Get(index); }
  TObject* Objects(int index) const { return GetObject(index); }
  int IndexOfObject(const TObject* object) const;

  // Name=value lines, split at the first NameValueSeparator.
  int IndexOfName(StringView name) const;
  String Names(int index) const;
  String ValueFromIndex(int index) const;
  String Values(StringView name) const;
  // Sets the value of the named line; an empty value deletes the line.
  void SetValue(StringView name, StringView value);

  // Every line followed by CR LF. Setting splits at CR LF, CR or LF.
  String Text() const;
  void SetText(StringView text);
  // Lines joined by Delimiter; a line that holds the delimiter, the quote character or (unless
  // StrictDelimiter) a character up to " " is quoted with QuoteChar, inner quotes doubled. Setting
  // splits the same way; without StrictDelimiter, blanks separate lines too.
  String DelimitedText() const;
  void SetDelimitedText(StringView text);
  // DelimitedText with ",", '"' and blanks separating.
  String CommaText() const;
  void SetCommaText(StringView text);

  // Calls SetUpdateState(true) on the first BeginUpdate and SetUpdateState(false) on the last EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  bool Equals(const TStrings& other) const;
  // Takes the lines, objects and separators of another TStrings.
  void Assign(const TPersistent* source) override;
  // The "Strings" list of resources.
  void ReadStrings(TReader& reader);
  void WriteStrings(TWriter& writer) const;

  Char Delimiter = u',';
  Char QuoteChar = u'"';
  Char NameValueSeparator = u'=';
  bool StrictDelimiter = false;

 protected:
  virtual void SetUpdateState(bool) {}
  // Line comparison of IndexOf, IndexOfName and sorting: without case in the base.
  virtual int CompareStrings(StringView a, StringView b) const;
  [[noreturn]] void IndexError(int index) const;

 private:
  String JoinDelimited(Char delimiter, Char quoteChar, bool strict) const;
  void SplitDelimited(StringView text, Char delimiter, Char quoteChar, bool strict);
  int FUpdateCount = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
  KV_CLASS(TStringList, TStrings)
 public:
  TStringList() = default;
  explicit TStringList(bool ownsObjects) : OwnsObjects(ownsObjects) {}
  ~TStringList() override;

  String Get(int index) const override;
  int GetCount() const override { return static_cast<int>(FList.size()); }
  TObject* GetObject(int index) const override;
  // Raises EStringListError on a sorted list.
  void Put(int index, const String& s) override;
  void PutObject(int index, TObject* object) override;
  // Raises EStringListError on a sorted list.
  void Insert(int index, const String& s) override;
  void InsertObject(int index, const String& s, TObject* object) override;
  void Delete(int index) override;
  void Clear() override;
  // On a sorted list the line goes to its place; an equal line is handled by Duplicates.
  int Add(const String& s) override;
  int AddObject(const String& s, TObject* object) override;
  int IndexOf(StringView s) const override;
  void Exchange(int index1, int index2) override;

  // Binary search of a sorted list: true when found, index of the first equal line or of the place
  // the line would take.
  bool Find(StringView s, int& index) const;
  void Sort();
  bool Sorted() const { return FSorted; }
  void SetSorted(bool value);
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool value);

  // What Add does on a sorted list with a line already present: keep the old (dupIgnore), add the
  // new one (dupAccept), or raise EStringListError (dupError).
  TDuplicates Duplicates = dupIgnore;
  // The list frees its objects when their lines are deleted and when it is freed.
  bool OwnsObjects = false;
  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  virtual void Changed();
  virtual void Changing();
  // Every insertion goes through here.
  virtual void InsertItem(int index, const String& s, TObject* object);
  void SetUpdateState(bool updating) override;
  int CompareStrings(StringView a, StringView b) const override;

 private:
  struct TItem {
    String S;
    TObject* Object;
  };
  void CheckIndex(int index, bool allowEnd = false) const;
  std::vector<TItem> FList;
  bool FSorted = false;
  bool FCaseSensitive = false;
};

}  // namespace kv
