#pragma once
// The light editor's rules: its File commands given the path a file dialog
// returned, binding a lamp to the layout editor's last clicked label, and the
// light options dialog. The rows are ctx.lightEditor, which LoadLights
// rebuilds for the editor target; the window only shows them.
#include <filesystem>
#include <string>
#include <vector>

#include "common/host.h"

namespace cabrivo {

struct Context;

inline constexpr char kLightEditorTitle[] = "Light Editor";
inline constexpr char kUsingTheEditorHelp[] =
    "To bind a light to a key, simply click on a button in the layout editor and then click on a light "
    "name (the left colunm) in the list above, the value will change.\r\n"
    "You can also change a value by double-clicking it.\r\n"
    "Note the light files and layout files aren't related in any way.\r\n"
    "The click to bind feature is just there to make things easier for you.";
inline constexpr char kMakingLightsIniHelp[] =
    "Before you begin using this tool, you first need to make your lights.ini, found in the lights "
    "folder(or in the options menu of this window.)\r\n"
    "Since each light can have a different device and in the case of rgb leds, multiple output pins this "
    "file is required to turn outputs in lights.\r\n"
    "Don't worry, the top of the lights.ini is heavily commented and will explain the rest.";

// The program's lights folder, where the file dialogs start.
std::filesystem::path LightFilesFolder(const Context& ctx);

// "Light 3:", the name of a row.
std::string LampName(int lamp);

// File, New (empty path: cancelled): ".CLF" is added to a name without
// ".clf", every lamp becomes "NOT DEFINED" and the file is written, after
// asking before an existing one is replaced. False when writing failed.
bool NewLightFile(Context& ctx, const YesNoQuestion& ask, const std::filesystem::path& chosen);

// File, Open: the light file of that name from the lights folder, whatever
// folder it was chosen in.
void OpenLightFile(Context& ctx, const std::filesystem::path& chosen);

// File, Save: the rows into the chosen file. False when writing failed.
bool SaveLightEditorFile(Context& ctx, const std::filesystem::path& chosen);

// A click on a lamp's name: it takes the key of the layout editor's last
// clicked label. Nothing changes while the layout editor shows no layout.
void ClickLampName(Context& ctx, int lamp);

// Closing the window drops the rows; the next opening starts from the headings.
void CloseLightEditor(Context& ctx);

// The light options dialog of a double-clicked value.
struct LightOptionsFields {
  int lamp = 0;
  std::vector<std::string> keys;  // the input-code list, untrimmed, in file order
  int key = -1;                   // the selected entry; -1 for none
};
std::string LightOptionsTitle(int lamp);
LightOptionsFields ReadLightOptions(Context& ctx, int lamp, std::vector<std::string> keys);
// "&Ok": the first entry when none is selected; the lamp's value takes it.
void ApplyLightOptions(Context& ctx, LightOptionsFields& fields);

}  // namespace cabrivo
