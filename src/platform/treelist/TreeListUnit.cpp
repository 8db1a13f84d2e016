// The tree list's classes, kept for resources by the standard controls' start-up.
namespace kv {

void KeepEditPropertiesClasses();
void KeepEditorClasses();
void KeepEditRepositoryClasses();
void KeepTreeListClasses();

void KeepTreeListUnitClasses() {
  KeepEditPropertiesClasses();
  KeepEditorClasses();
  KeepEditRepositoryClasses();
  KeepTreeListClasses();
}

}  // namespace kv
