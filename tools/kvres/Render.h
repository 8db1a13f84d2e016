// kvres render: draws the forms that text resources declare to PNG files without the program that
// loads them, as a designer shows them.
//
//  - Every root object of the files given is read; a file may hold several, one after another
//    (a form and the data module it shows, or two forms). Data modules are loaded first, from the
//    files given and from the --data files, so that references such as "KVField = Person.Name"
//    find their fields; then every form of the files given (not of the --data files) is loaded
//    and drawn to OutDir/<form name>.png.
//  - Forms are loaded in design mode, as a designer holds them: controls a program hides are drawn
//    too (but of a notebook or page control only the current page), a bound control shows its
//    field's current value (its default for a fresh record), an unbound data-aware control shows
//    no text, and no control has the focus. Data modules are loaded as at run time, so captions show
//    their units and lookups their items in their run-time order.
//  - No handler of the program exists here: event properties ("OnCheckText = CheckFullName") are
//    left unbound, as a designer runs none of them.
//  - A reference into a module that none of the files declares is reported as a warning (the
//    control is drawn unbound); it does not fail the run.
// Errors (a file that cannot be read, a malformed resource, an unknown class, a root that is
// neither a form nor a data module, a load that fails, a folder or picture that cannot be written)
// go to err as "file:line:column: error: message" or "path: error: message"; nothing is drawn
// when a resource is wrong.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kv {

struct TRenderOptions {
  std::vector<std::string> Files;      // resources whose forms are drawn
  std::vector<std::string> DataFiles;  // resources whose data modules the forms show
  std::string OutDir;                  // made when missing
};

// Draws the forms; the path of each picture written goes to out, one a line. Answers the exit
// status: 0 when every form was drawn, 1 on any error.
int RenderForms(const TRenderOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kv
