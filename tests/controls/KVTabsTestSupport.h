// A shown form with a framework tab set (and, when asked, a notebook it drives) for the tab tests.
#pragma once

#include "KVControlsTestSupport.h"
#include "controls/KVTabs.h"

#include <initializer_list>

namespace kv::test {

struct TTabSetFixture : TKVFormFixture {
  TKVTabSetExt* tabs = nullptr;
  explicit TTabSetFixture(std::initializer_list<const char16_t*> texts = {u"One", u"Two", u"Three"}, int width = 300) {
    form->Font().SetName(u"Tahoma");
    tabs = Add<TKVTabSetExt>(0, 0, width, 24);
    for (const char16_t* t : texts) tabs->Tabs()->Add(t);
    ui.ProcessMessages();
  }
  // The centre of a shown tab.
  TPoint At(int position) {
    const TRect r = tabs->TabRect(position);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // A notebook with one page per tab, driven by the tab set.
  TKVNotebook* AddNotebook() {
    auto* book = Add<TKVNotebook>(0, 24, tabs->Width(), 100);
    for (int i = 0; i < tabs->Tabs()->Count(); ++i) {
      auto* page = new TPage(form.get());
      page->SetParent(book);
      page->SetCaption(tabs->Tabs()->TabCaption(i));
    }
    book->SetKVTabSet(tabs);
    tabs->SetLinkedControl(book);
    return book;
  }
};

}  // namespace kv::test
