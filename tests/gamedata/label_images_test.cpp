/*
 * Checks which picture file ends up on the panel. Labels get a code, a behaviour and a caption,
 * and CheckForImages then decides whether the caption names a picture and whether the text stays
 * visible. CheckForCpo and CheckForCard look for a picture of the whole game and both store it in
 * panel.card. The last test steps through NextScreen, which passes over screens that have nothing
 * to show.
 */
#include "gamedata/label_images.h"

#include <gtest/gtest.h>

#include "gamedata/game_fixture.h"
#include "viewer/screens.h"

namespace cabrivo {
namespace {

using test::GameFixture;

struct Images : GameFixture {
  Images() {
    // The name differs in case from the caption Punch, so finding it takes a lookup that ignores
    // case.
    Write("layouts/images/punch.GIF", "g");
    Write("layouts/images/sf2Punch.gif", "g");
    Write("layouts/images/8way.gif", "g");
    Write("layouts/images/Rock & Roll.gif", "g");
  }
  std::string Card() const { return panel.card.file.filename().string(); }
  // One label with a code, a behaviour and a caption shown on the panel.
  const PanelLabel& Check(const std::string& code, int behavior, const std::string& caption) {
    Labels({code});
    ctx.layout.labels[0].Behavior = static_cast<LabelBehavior>(behavior);
    // Clears what an earlier call on the same fixture left, since a leftover picture would pass
    // for a found one.
    panel.labels[0] = PanelLabel{};
    panel.labels[0].visible = true;
    SetLabelText(panel, 0, caption);
    CheckForImages(ctx);
    return panel.labels[0];
  }
};

TEST(CheckForImages, ShowsPicturesNamedAfterCaptions) {
  struct Case {
    const char* name;
    const char* clone;
    const char* code;
    int behavior;
    const char* caption;
    const char* image;
    bool textVisible;
  } cases[] = {
      {"intelligent, picture found", "", "KEYCODE_A", 2, "Punch", "punch.GIF", false},
      {"intelligent, no picture", "", "KEYCODE_A", 2, "Kick", "", true},
      {"image, no picture", "", "KEYCODE_A", 1, "Kick", "", false},
      {"text", "", "KEYCODE_A", 0, "Punch", "", true},
      {"parent's own picture wins", "sf2", "KEYCODE_A", 2, "Punch", "sf2Punch.gif", false},
      {"&& names a single &", "", "KEYCODE_A", 1, "Rock && Roll:*", "Rock & Roll.gif", false},
      {"directional arrows", "", "*Display Directional Arrows 1", 0, "8way", "8way.gif", false},
      {"directional arrows, no picture", "", "*Display Directional Arrows 1", 0, "4way", "", false},
      {"other special labels", "", "*Display Game Name", 1, "Punch", "", true},
      {"no path in a caption", "", "KEYCODE_A", 1, "../images/Punch", "", false},
  };
  for (const Case& c : cases) {
    Images f;
    f.ctx.run.clone = c.clone;
    const PanelLabel& label = f.Check(c.code, c.behavior, c.caption);
    EXPECT_EQ(label.picture.file.filename(), c.image) << c.name;
    // This speaks of the text alone: it goes when a picture is found, and also for an ordinary
    // code with behaviour 1 and no picture, where Kick leaves an empty label.
    EXPECT_EQ(label.visible, c.textVisible) << c.name;
    EXPECT_FALSE(label.picture.pngLoader) << c.name;
  }
}

TEST(CheckForImages, APictureIsFittedIntoItsLabelsRectangle) {
  Images f;
  // 20 x 10 pixels, by its GIF header.
  f.Write("layouts/images/Wide.gif", std::string("GIF89a") + std::string(1, 20) + std::string(1, 0) +
                                         std::string(1, 10) + std::string(1, 0));
  f.Labels({"KEYCODE_A"});
  f.ctx.layout.labels[0].Behavior = LabelBehavior::kImage;
  PanelLabel& label = f.panel.labels[0];
  label.left = 100;
  label.top = 50;
  label.width = 40;
  label.height = 40;
  SetLabelText(f.panel, 0, "Wide");
  CheckForImages(f.ctx);
  // The scale is the smaller of 40/20 and 40/10, so 2: the picture becomes 40 x 20, and the 20
  // pixels spare in height are halved, giving a top of 50 + 10 = 60.
  EXPECT_EQ((std::vector<double>{label.picture.left, label.picture.top, label.picture.width,
                                 label.picture.height}),
            (std::vector<double>{100, 60, 40, 20}));
}

TEST(CheckForImages, OverlayAndCardLabelsShowTheirPicture) {
  Images f;
  f.Write("cpo/sf2.png", "p");
  const std::string path = (f.folder.path() / "cpo/sf2.png").string();
  // A line break before the last slash, as in a caption wrapped over two lines, must not keep the
  // file from being found.
  const std::string broken = path.substr(0, path.rfind('/')) + "\r\n" + path.substr(path.rfind('/'));
  for (const std::string& caption : {path, broken}) {
    const PanelLabel& label = f.Check("*Display Cpo Image", 0, caption);
    EXPECT_EQ(label.picture.file.filename(), "sf2.png");
    EXPECT_TRUE(label.picture.pngLoader);
    EXPECT_FALSE(label.visible);
  }
  const PanelLabel& missing = f.Check("*Display Instruction Card", 0, path + ".gone");
  EXPECT_EQ(missing.picture.file, "");
  // The path is cleared rather than shown as text when its file is gone.
  EXPECT_EQ(missing.text, "");
}

TEST(CheckForCpo, ShowsTheFirstPictureOfTheGame) {
  Images f;
  f.ctx.options.CpoPath = "cpo/";
  f.ctx.options.CardPath = "cards/";
  f.ctx.run.rom = "sf2ce";
  f.ctx.run.clone = "sf2";
  f.ctx.run.driver = "cps1";
  f.Write("cpo/SF2.jpg", "j");
  f.Write("cpo/sf2.png", "p");
  f.Write("cards/cps1.png", "p");
  EXPECT_TRUE(CheckForCpo(f.ctx));
  // No file is named after the rom sf2ce, so the parent sf2 supplies the picture; its .jpg is
  // taken before its .png, and case is ignored.
  EXPECT_EQ(f.Card(), "SF2.jpg");
  EXPECT_TRUE(CheckForCard(f.ctx));
  EXPECT_EQ(f.Card(), "cps1.png");
  EXPECT_TRUE(f.panel.card.pngLoader);

  f.ctx.run.emulator = "zinc";  // another emulator's own name is a candidate too
  // With cps1 left as driver, cards/cps1.png would still be a candidate and could hide whether the
  // emulator's name is tried.
  f.ctx.run.clone = f.ctx.run.driver = "";
  f.Write("cards/zinc.jpg", "j");
  EXPECT_TRUE(CheckForCard(f.ctx));
  EXPECT_EQ(f.Card(), "zinc.jpg");
}

TEST(CheckForCpo, AGameWithoutPicturesStepsOnToTheNextScreen) {
  Images f;
  f.ctx.options.CpoPath = "cpo/";
  f.ctx.options.CardPath = "cards/";
  f.ctx.run.rom = "sf2";
  f.Write("cards/sf2.png", "p");
  f.ctx.run.screenIndex = kPanelPictureScreen;
  f.ctx.run.screenIndex = kLayoutScreen;
  NextScreen(f.ctx);  // no overlay: straight on to the card
  EXPECT_EQ(f.ctx.run.screenIndex, kInstructionCardScreen);
  EXPECT_EQ(f.Card(), "sf2.png");
  EXPECT_TRUE(f.panel.cardShown);

  f.ctx.run.rom = "pacman";  // neither: on past the card, and past an empty move list
  f.panel.card = PanelPicture{};
  f.ctx.run.screenIndex = kLayoutScreen;
  NextScreen(f.ctx);
  EXPECT_EQ(f.ctx.run.screenIndex, kLayoutScreen);
  EXPECT_EQ(f.Card(), "");
  // It was still true from the card shown above, so NextScreen itself has to clear it.
  EXPECT_FALSE(f.panel.cardShown);
}

}  // namespace
}  // namespace cabrivo
