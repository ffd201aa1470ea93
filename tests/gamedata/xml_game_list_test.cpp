/*
 * Feeds small emulator listings to the XML readers and checks what ends up in the game record, the
 * run state and the port table. ReadXmlGameList takes a file and writes into the context as it
 * parses, so its tests go through a temporary file and then look at the context. PortsFromXmlList
 * takes the text itself and returns either a complete table or nothing. ControlNameFor turns a
 * control's type and ways into the names that the player's control list is made of.
 */
#include "gamedata/xml_game_list.h"

#include <gtest/gtest.h>

#include "common/context.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::TempFolder;

// Compared in full with MiscDetails, so any change of wording or spacing has to be made on both
// sides. The note is set only when the game's element closes, which makes it a sign that the entry
// was read to its end.
constexpr char kNote[] =
    "Note:  This entry was auto-generated via mame.  It shouldn't be considered accurate.";

// A list as the emulator wrote it before 0.162: `game` elements, control names
// with their ways, the buttons on `input`.
constexpr char kOldList[] = R"xml(<?xml version="1.0"?>
<!DOCTYPE mame [
<!ELEMENT mame (game+)>
	<!ATTLIST mame build CDATA #IMPLIED>
<!ELEMENT game (description, input?)>
	<!ATTLIST game name CDATA #REQUIRED>
<!ELEMENT description (#PCDATA)>
]>
<mame build="0.106 (Jun 28 2006)">
	<game name="arkatayt" sourcefile="arkanoid.c" cloneof="arkanoid" romof="arkanoid">
		<description>  Arkanoid (Tayto bootleg) &amp; more </description>
		<year>1986</year>
		<input players="2" buttons="1" coins="2">
			<control type="joy8way"/>
			<control type="dial" minimum="0" maximum="255" sensitivity="30" keydelta="15"/>
		</input>
	</game>
</mame>
)xml";

// Today's list: `machine`, one control per player with its ways and buttons,
// and the devices the game uses listed after it.
constexpr char kTodaysList[] = R"xml(<?xml version="1.0"?>
<mame build="0.251 (unknown)" debug="no" mameconfig="10">
	<machine name="sf2" sourcefile="capcom/cps1.cpp">
		<description>Street Fighter II: The World Warrior (World 910522)</description>
		<input players="2" coins="2" service="yes">
			<control type="joy" player="1" buttons="6" ways="8"/>
			<control type="joy" player="2" buttons="6" ways="8"/>
		</input>
	</machine>
	<machine name="z80" sourcefile="devices/cpu/z80/z80.cpp" isdevice="yes" runnable="no">
		<description>Zilog Z80</description>
	</machine>
</mame>
)xml";

// Holds a context and a folder for one test. Read stores the text as a real file first because the
// reader takes a path; calling it again would keep what the context already holds.
struct Fixture {
  TempFolder folder;
  Context ctx;
  void Read(const std::string& xml) { ReadXmlGameList(ctx, folder.Write("listxml.xml", xml)); }
};

TEST(ReadXmlGameList, ReadsAnOldGameList) {
  Fixture f;
  f.Read(kOldList);
  const GameRecord& g = f.ctx.game;
  EXPECT_EQ(g.Section, "arkatayt");
  EXPECT_EQ(f.ctx.run.rom, "arkatayt");
  EXPECT_EQ(f.ctx.run.clone, "arkanoid");
  EXPECT_EQ(f.ctx.run.driver, "arkanoid");                   // romof comes after sourcefile and wins
  EXPECT_EQ(g.GameName, "Arkanoid (Tayto bootleg) & more");  // the whole text, not its first piece
  EXPECT_EQ(g.NumPlayers, 2);
  EXPECT_EQ(g.PlayerButtons[1], "1");
  // Each control becomes "name+name", joined by "|". These controls name no player, so both go
  // into player 1's list.
  EXPECT_EQ(g.PlayerControls[1], "joy8way+joy8way|dial+dial");
  EXPECT_EQ(g.Mirrored, 1);
  EXPECT_EQ(g.Alternating, 0);
  EXPECT_EQ(g.MiscDetails, kNote);
}

TEST(ReadXmlGameList, ReadsTodaysMachineListWithoutTheDevicesAfterIt) {
  Fixture f;
  // Set beforehand to show that reading a game puts it back to 0 rather than leaving the old
  // value.
  f.ctx.game.Alternating = 1;
  f.Read(kTodaysList);
  const GameRecord& g = f.ctx.game;
  EXPECT_EQ(g.Section, "sf2");
  // The driver is the source file's name without folder and extension: "capcom/cps1.cpp" gives
  // "cps1".
  EXPECT_EQ(f.ctx.run.driver, "cps1");
  EXPECT_EQ(f.ctx.run.clone, "");
  EXPECT_EQ(g.GameName, "Street Fighter II: The World Warrior (World 910522)");
  EXPECT_EQ(g.NumPlayers, 2);
  EXPECT_EQ(g.PlayerButtons[1], "6");  // from player 1's control
  // The list has a stick for each player, but only the one marked player 1 is taken; otherwise the
  // entry would appear twice.
  EXPECT_EQ(g.PlayerControls[1], "joy8way+joy8way");
  EXPECT_EQ(g.Alternating, 0);
  EXPECT_EQ(g.MiscDetails, kNote);
}

// The device's 9 players and its paddle must leave no trace, although it is read first. In the
// game, the 3 buttons on input outrank the 2 on its controls, only_buttons adds no entry to the
// control list, and the description is found even after input.
TEST(ReadXmlGameList, ADeviceBeforeTheGameIsSkippedAndButtonsOnInputWin) {
  Fixture f;
  f.Read(R"xml(<mame>
<machine name="dev" isdevice="yes"><description>Device</description>
  <input players="9"><control type="paddle"/></input></machine>
<machine name="game" sourcefile="game.cpp">
  <input players="1" buttons="3">
    <control type="only_buttons" player="1" buttons="2"/>
    <control type="joy" player="1" buttons="2" ways="vertical2"/>
    <control type="dial" player="1"/>
  </input>
  <description>Game</description>
</machine></mame>)xml");
  EXPECT_EQ(f.ctx.game.Section, "game");
  EXPECT_EQ(f.ctx.game.GameName, "Game");
  EXPECT_EQ(f.ctx.game.NumPlayers, 1);
  EXPECT_EQ(f.ctx.game.PlayerButtons[1], "3");
  EXPECT_EQ(f.ctx.game.PlayerControls[1], "vjoy2way+vjoy2way|dial+dial");
}

TEST(ReadXmlGameList, AMissingFileChangesNothingAndABrokenOneKeepsWhatWasRead) {
  Fixture f;
  f.ctx.game.GameName = "before";
  ReadXmlGameList(f.ctx, f.folder.path() / "missing.xml");
  EXPECT_EQ(f.ctx.game.GameName, "before");
  // The text breaks off inside the input tag, after the description has closed. Section and
  // GameName were stored by then and stay, as nothing is rolled back when the parser fails.
  f.Read(
      R"xml(<mame><machine name="cut" sourcefile="cut.cpp"><description>Cut</description><input players="2")xml");
  EXPECT_EQ(f.ctx.game.Section, "cut");
  EXPECT_EQ(f.ctx.game.GameName, "Cut");
  EXPECT_EQ(f.ctx.game.MiscDetails, "");  // the game never ended
}

// The machine's own ports, as "mame pong -listxml" lists them: every tag,
// the masks of analog fields only; a device's ports after it are not its.
TEST(PortsFromXmlList, ListsTheMachinesPortsWithTheirAnalogMasks) {
  constexpr char kPong[] = R"xml(<?xml version="1.0"?>
<mame build="0.251 (unknown)" debug="no" mameconfig="10">
	<machine name="pong" sourcefile="atari/pong.cpp">
		<description>Pong (Rev E)</description>
		<port tag=":IN0">
		</port>
		<port tag=":PADDLE0">
			<analog mask="255"/>
		</port>
	</machine>
	<machine name="fixfreq" sourcefile="devices/video/fixfreq.cpp" isdevice="yes" runnable="no">
		<port tag=":OTHER">
			<analog mask="15"/>
		</port>
	</machine>
</mame>
)xml";
  const std::optional<PortMasks> ports = PortsFromXmlList(kPong, "pong");
  ASSERT_TRUE(ports);
  // A port without analog fields is still listed, with an empty set of masks, and the device's
  // ":OTHER" is left out.
  EXPECT_EQ(*ports, (PortMasks{{":IN0", {}}, {":PADDLE0", {"255"}}}));
  // No value means that the machine was not found or its listing was incomplete. That differs from
  // an empty table, which the last case below expects for a machine found without ports.
  EXPECT_FALSE(PortsFromXmlList(kPong, "breakout"));                        // not in the list
  EXPECT_FALSE(PortsFromXmlList("<mame><machine name=\"pong\">", "pong"));  // cut short
  // A machine inside a port (no list MAME writes) starts over, port and all.
  EXPECT_EQ(PortsFromXmlList("<mame><machine name=\"pong\"><port tag=\"a\"><machine name=\"pong\">"
                             "<analog mask=\"1\"/></machine></port></machine></mame>",
                             "pong"),
            PortMasks{});
}

TEST(ControlNameFor, NamesTodaysControlsAsTheDatabaseDoes) {
  // Ways are brought down to the 2, 4 and 8 that the names know: 16 and "5 (half8)" become 8way,
  // "3 (half4)" becomes 4way and 1 becomes 2way. A stick with no ways counts as 8way, and
  // triplejoy is treated as doublejoy. "vertical2" puts a "v" in front of the name. Other types
  // pass through unchanged, which lets names from old lists such as "joy8way" go the same route,
  // except only_buttons, whose empty name means no control.
  struct Case {
    std::string type, ways, name;
  } cases[] = {
      {"joy", "8", "joy8way"},
      {"joy", "4", "joy4way"},
      {"joy", "2", "joy2way"},
      {"joy", "vertical2", "vjoy2way"},
      {"joy", "16", "joy8way"},
      {"joy", "5 (half8)", "joy8way"},
      {"joy", "3 (half4)", "joy4way"},
      {"joy", "1", "joy2way"},
      {"joy", "strange2", "joy2way"},
      {"joy", "", "joy8way"},
      {"doublejoy", "8", "doublejoy8way"},
      {"doublejoy", "vertical2", "vdoublejoy2way"},
      {"doublejoy", "4", "doublejoy4way"},
      {"triplejoy", "16", "doublejoy8way"},
      {"only_buttons", "", ""},
      {"dial", "", "dial"},
      {"trackball", "", "trackball"},
      {"joy8way", "", "joy8way"},
      {"vjoy2way", "", "vjoy2way"},
      {"stick", "", "stick"},
  };
  for (const Case& c : cases) EXPECT_EQ(ControlNameFor(c.type, c.ways), c.name) << c.type << " " << c.ways;
}

}  // namespace
}  // namespace cabrivo
