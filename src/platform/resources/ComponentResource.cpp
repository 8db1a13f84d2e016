/*
 * Entry points that load and save a root component's text resource. Files, embedded resources and
 * UTF-8 bytes all converge on ReadComponentResource, which parses the text into a TResObject tree
 * and hands it to a TResourceReader. Writing runs the other way: TResourceWriter builds the tree,
 * FormatResource turns it into text, which is converted to UTF-8 and saved with
 * SaveFileAtomically.
 */
#include "platform/resources/ComponentResource.h"

#include "platform/io/AtomicSave.h"
#include "platform/io/Stream.h"
#include "platform/resources/Reader.h"
#include "platform/resources/ResourceError.h"
#include "platform/resources/ResourceParser.h"
#include "platform/resources/ResourceRegistry.h"
#include "platform/resources/ResourceText.h"
#include "platform/resources/Writer.h"

namespace kv {

void ReadComponentResource(TComponent& root, StringView text, const String& fileName) {
  const TResObject tree = ParseResource(text, fileName);
  TResourceReader reader(tree, fileName);
  reader.ReadRootComponent(root);
}

void ReadComponentResourceUtf8(TComponent& root, std::string_view utf8, const String& fileName) {
  ReadComponentResource(root, Utf8ToString(utf8), fileName);
}

void ReadComponentResourceFile(TComponent& root, const String& path) {
  // The file is opened denying other writers and read whole into a buffer of its size.
  TFileStream file(path, fmOpenRead | fmShareDenyWrite);
  std::string bytes(static_cast<size_t>(file.Size()), '\0');
  file.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  ReadComponentResourceUtf8(root, bytes, path);
}

void ReadComponentResourceNamed(TComponent& root, StringView name) {
  std::string_view bytes;
  if (!FindResource(name, bytes)) throw EReadError(u"No embedded resource named " + String(name));
  // With no path to report, errors name the place as "resource <name>".
  ReadComponentResourceUtf8(root, bytes, u"resource " + String(name));
}

String WriteComponentResource(TComponent& root) {
  TResourceWriter writer(root);
  return FormatResource(writer.WriteRootComponent());
}

std::string WriteComponentResourceUtf8(TComponent& root) { return StringToUtf8(WriteComponentResource(root)); }

void WriteComponentResourceFile(TComponent& root, const String& path) {
  SaveFileAtomically(path, WriteComponentResourceUtf8(root));
}

}  // namespace kv
