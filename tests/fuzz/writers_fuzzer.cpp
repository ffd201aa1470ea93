// Write what was read, read it back: the input is options.cfg, a light file
// or a layout (first byte). The editor's save of what it read must read back
// as the same settings: a second save writes the very bytes of the first. (A
// first save may change the text, not the meaning: a number is written in its
// shortest form, and a value the reader unquotes loses its quotes, as the
// profile routines' writer does.)
#include <cstdint>

#include "common/files.h"
#include "editor/viewer_options.h"
#include "gamedata/options.h"
#include "lights/light_files.h"
#include "support/fuzz_support.h"
#include "viewer/layout_file.h"

using namespace cabrivo;

namespace {

std::string Bytes(const fs::path& file) { return ReadFileBytes(file).value_or("<unreadable>"); }

// options.cfg as the program takes it: a key line left empty by the dialog
// and one saying 0 both mean no key.
std::string OptionsMeaning(const fs::path& file) {
  ViewerOptionsFields fields;
  ReadOptionLines(LinesOf(Bytes(file)), fields.values);
  fields.ExitKey = std::to_string(fields.values.ExitKey);
  fields.ExitKey2 = std::to_string(fields.values.ExitKey2);
  fields.ToggleKey = std::to_string(fields.values.ToggleKey);
  std::string meaning;
  for (const std::string& line : OptionsFileLines(fields)) meaning += line + "\n";
  return meaning;
}

// Reads the file, saves what was read over it, twice; the two saves must agree.
template <typename ReadAndSave>
void SavesAgree(const fs::path& file, ReadAndSave readAndSave,
                std::string (*meaning)(const fs::path&) = &Bytes) {
  if (!readAndSave()) fuzz::Fail("the first save failed: " + file.string());
  const std::string first = meaning(file);
  if (!readAndSave()) fuzz::Fail("the second save failed: " + file.string());
  const std::string second = meaning(file);
  if (second != first) {
    fuzz::Fail("what was saved does not read back the same: " + file.string() + "\nfirst:\n" + first +
               "\nsecond:\n" + second);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kFiles[] = {"options.cfg", "lights/sf2.clf", "layouts/sf2.lof"};
  fuzz::WithChosenFile(kFiles, fuzz::AsText(data, size), [](unsigned which) {
    fuzz::FileGuard guard;
    fuzz::FuzzContext run;
    Context& ctx = run.ctx;
    const fs::path file = fuzz::InstallFolder() / kFiles[which];
    switch (which) {
      case 0:
        SavesAgree(
            file,
            [&] {
              ViewerOptionsFields fields;
              ReadViewerOptions(ctx, fields);
              return WriteOptions(ctx, fields);
            },
            &OptionsMeaning);
        break;
      case 1:
        SavesAgree(file, [&] {
          LoadLights(ctx, "sf2.clf", LoadTarget::kEditor);
          return SaveLightFile(ctx, file, ctx.lightEditor.values);
        });
        break;
      default:
        SavesAgree(file, [&] {
          ctx.ini.Forget(file);
          const Layout layout = ReadLayoutFile(ctx, file);
          return WriteLayoutFile(file, layout.settings, layout.labels);
        });
        break;
    }
  });
  return 0;
}
