#pragma once
// Reading the emulator's XML game list ("-listxml") into the game record.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cabrivo {

struct Context;

// The control name the controls database and the maps use for a control of the
// game list. Old lists name it directly ("joy8way", "dial"); today's give the
// type and the stick's ways: joy + 8 gives joy8way, 4 joy4way, 2 joy2way,
// "vertical2" vjoy2way, and doublejoy (and triplejoy, by its first two sticks)
// the doublejoy forms. A stick of other ways takes the nearest of 2, 4, 8.
// "only_buttons" names no control (its buttons are counted); other types keep
// their name (dial, trackball, paddle, pedal, lightgun, stick, mouse, ...).
std::string ControlNameFor(std::string_view type, std::string_view ways);

// The SAX content handler for the game list. It reads the first game of the
// list (element `game`, or `machine` as MAME writes since 0.162) that is not a
// device; today's list follows the game with the devices it uses, whose names
// and descriptions must not replace the game's.
class ContentHandler {
 public:
  explicit ContentHandler(Context& ctx) : ctx_(ctx) {}
  void startElement(std::string_view name, const char** attributes);
  void endElement(std::string_view name);
  void characters(std::string_view text);

 private:
  void StartGame(const char** attributes);
  void StartInput(const char** attributes);
  void StartControl(const char** attributes);

  Context& ctx_;
  enum class Place { BeforeGame, InGame, InOtherGame, AfterGame } place_ = Place::BeforeGame;
  bool inDescription_ = false;
  bool descriptionTaken_ = false;
  std::string description_;
  bool inputHasButtons_ = false;
  bool controlButtonsTaken_ = false;
};

// Parses the file with the handler; a missing or broken file changes nothing
// further (what was read before an error stays).
void ReadXmlGameList(Context& ctx, const std::filesystem::path& file);
// The same for a list already read.
void ParseXmlGameList(Context& ctx, std::string_view xml);

// Each port's tag with the masks of its analog fields, by tag.
using PortMasks = std::map<std::string, std::vector<std::string>>;
// The ports of `machine` in a "-listxml" answer; nothing when the answer does
// not hold that machine or cannot be read.
std::optional<PortMasks> PortsFromXmlList(std::string_view xml, std::string_view machine);

}  // namespace cabrivo
