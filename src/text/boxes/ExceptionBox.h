// Errors nobody handled, shown the framework's way: Application.HandleException shows them
// through ShowMessageBox, so that silent mode writes them to the message log instead of a box.
#pragma once

namespace kv {

// Start-up installs the hook (Application's ShowException), shutdown puts the previous one back.
void InitializeExceptionBox();
void FinalizeExceptionBox();

}  // namespace kv
