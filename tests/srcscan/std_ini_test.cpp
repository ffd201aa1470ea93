/*
 * Checks how rows of MAME's input-port tables become std.ini lines, each a key padded to 25
 * characters followed by a quoted key sequence. Two table layouts are covered: the older C table,
 * converted line by line, and the newer .ipp table, whose code names are also translated and whose
 * analog rows give several lines. The layout is detected from the lines themselves. The generate
 * tests run the whole path in a temporary folder, from finding the source through keeping the
 * previous result to writing the new one, and compare raw bytes so that line ends count.
 */
#include "srcscan/std_ini.h"

#include <gtest/gtest.h>

#include "common/files.h"
#include "common/text.h"
#include "support/test_support.h"

namespace cabrivo::srcscan {
namespace {

using test::TempFolder;

// One table row and the line it must turn into.
struct LineCase {
  const char* input;
  const char* expected;  // nullptr: the line is skipped
};

// The key is the third field behind a prefix made from the player field: 1 gives "P1_", 0 gives no
// prefix, and an empty field leaves a bare "P_". The sequence is whatever stands between the
// second and the third "(". For the PEDAL row that is "A, B), SEQ", which becomes "A, B, SEQ" once
// the parenthesis is gone, so the name of the following macro stays in the value.
TEST(SrcscanConvertLine, TurnsInputPortLinesIntoPaddedKeysAndQuotedSequences) {
  const LineCase cases[] = {
      // The two worked examples: a sequence after the second "(", and none.
      {"INPUT_PORT_X( 1, GROUP, NAME_A, LABEL, SEQ(CODE_A, CODE_B) )",
       "P1_NAME_A                \"CODE_A, CODE_B\""},
      {"INPUT_PORT_Y( 0, UI, CANCEL, LABEL )", "CANCEL                   \"CODE_NONE\""},
      // The name field is only trimmed, so a closing parenthesis stays in the key.
      {"INPUT_PORT_Z( 0, UI, CANCEL )", "CANCEL )                 \"CODE_NONE\""},
      // Tabs go before the test, so a tab-indented line counts; tabs inside vanish too.
      {"\t\tINPUT_PORT_DIGITAL_DEF( 2, IPG_PLAYER2,\tBUTTON1,\t\"P2 Button 1\",\tSEQ_DEF_1(KEYCODE_A) )",
       "P2_BUTTON1               \"KEYCODE_A\""},
      // Only the last character of the player field counts.
      {"INPUT_PORT_D( 10, G, START, L, SEQ(KEYCODE_1) )", "START                    \"KEYCODE_1\""},
      {"INPUT_PORT_D( , G, START, L, SEQ(KEYCODE_1) )", "P_START                  \"KEYCODE_1\""},
      // Parts after the second "(" are dropped; ")" removed and blanks trimmed.
      {"INPUT_PORT_A( 3, G, PEDAL, L, SEQ(A, B), SEQ(C), SEQ_0 )", "P3_PEDAL                 \"A, B, SEQ\""},
      // A stray carriage return inside the line is removed like a tab.
      {"INPUT_PORT_D( 1, G,\rUP, L, SEQ(KEYCODE_UP) )\r", "P1_UP                    \"KEYCODE_UP\""},
      // Keys of exactly 25 characters get no filler; longer keys are kept whole.
      {"INPUT_PORT_D( 0, G, ABCDEFGHIJKLMNOPQRSTUVWXY, L, SEQ(K) )", "ABCDEFGHIJKLMNOPQRSTUVWXY\"K\""},
      {"INPUT_PORT_D( 1, G, ABCDEFGHIJKLMNOPQRSTUVWXY, L, SEQ(K) )", "P1_ABCDEFGHIJKLMNOPQRSTUVWXY\"K\""},
      // Skipped: empty, space-indented, lower case, no "(", fewer than three fields.
      {"", nullptr},
      {"  INPUT_PORT_D( 1, G, UP, L, SEQ(KEYCODE_UP) )", nullptr},
      {"input_port_d( 1, G, UP, L, SEQ(KEYCODE_UP) )", nullptr},
      {"#ifdef MESS", nullptr},
      {"INPUT_PORT_D 1, G, UP, L", nullptr},
      {"INPUT_PORT_D( 1, G )", nullptr},
  };
  for (const LineCase& c : cases) {
    // Adds the input to every failure message in this round, since all cases share the same
    // checks.
    SCOPED_TRACE(c.input);
    std::optional<std::string> converted = ConvertLine(c.input);
    if (c.expected == nullptr) {
      // The message is evaluated only when the expectation fails, which is when a value exists, so
      // the dereference is valid.
      EXPECT_FALSE(converted.has_value()) << *converted;
    } else {
      // Must stop the test here, as the next line dereferences the result. The remaining cases are
      // then not run.
      ASSERT_TRUE(converted.has_value());
      EXPECT_EQ(*converted, c.expected);
    }
  }
}

TEST(SrcscanGenerate, WritesOneCrLfLinePerInputPortLineInOrder) {
  TempFolder folder;
  // The source mixes CR LF with bare LF and its last line has no line end at all, yet every output
  // line must end in CR LF. Player 2 comes before player 1 to show that nothing is sorted.
  folder.Write(
      "source.txt",
      "\tINPUT_PORT_DIGITAL_DEF( 2, IPG_PLAYER2, BUTTON2, \"P2 Button 2\", SEQ_DEF_1(KEYCODE_S) )\r\n"
      "\r\n"
      "#ifdef MESS\r\n"
      "\tINPUT_PORT_DIGITAL_DEF( 1, IPG_PLAYER1, BUTTON1, \"P1 Button 1\", SEQ_DEF_1(KEYCODE_A) )\n"
      "#endif\n"
      "\tINPUT_PORT_DIGITAL_DEF( 0, IPG_UI, UI_CANCEL, \"Cancel\" )");
  // A previous, longer result is replaced, not appended to, and kept as std.ini.bak.
  const std::string old = "OLD LINE\r\nOLD LINE\r\nOLD LINE\r\nOLD LINE\r\n";
  folder.Write("data files/std.ini", old);

  GenerateOutcome outcome = GenerateStdIni(folder.path());
  EXPECT_EQ(outcome.result, GenerateResult::kDone);
  EXPECT_EQ(outcome.output, folder.path() / "data files/std.ini");
  EXPECT_EQ(outcome.backup, folder.path() / "data files/std.ini.bak");
  // The backup must hold the previous file byte for byte.
  EXPECT_EQ(*ReadFileBytes(folder.path() / "data files/std.ini.bak"), old);
  // The result belongs in the data folder only, not beside the source.
  EXPECT_FALSE(fs::exists(folder.path() / "std.ini"));
  // The last row has no second "(", so its sequence falls back to CODE_NONE. The #ifdef, #endif
  // and blank lines leave no trace.
  EXPECT_EQ(*ReadFileBytes(folder.path() / "data files/std.ini"),
            "P2_BUTTON2               \"KEYCODE_S\"\r\n"
            "P1_BUTTON1               \"KEYCODE_A\"\r\n"
            "UI_CANCEL                \"CODE_NONE\"\r\n");
}

TEST(SrcscanGenerate, ASourceWithoutInputPortLinesGivesAnEmptyStdIni) {
  TempFolder folder;
  folder.Write("source.txt", "/* nothing here */\r\n#ifdef MESS\r\n");
  GenerateOutcome outcome = GenerateStdIni(folder.path());
  // Finding no rows counts as success, not as a failure.
  EXPECT_EQ(outcome.result, GenerateResult::kDone);
  EXPECT_EQ(*ReadFileBytes(folder.path() / "data files/std.ini"), "");  // the folder is made
  // There was no earlier file to keep, so no backup path is reported.
  EXPECT_TRUE(outcome.backup.empty());
}

TEST(SrcscanGenerate, FindsBothFilesWhateverTheirCase) {
  TempFolder folder;
  folder.Write("Source.TXT", "INPUT_PORT_D( 1, G, UP, L, SEQ(KEYCODE_UP) )\n");
  // The existing folder and file names must be reused as spelled, and the backup takes its name
  // from the file found.
  folder.Write("Data Files/Std.ini", "old\r\n");
  EXPECT_EQ(GenerateStdIni(folder.path()).result, GenerateResult::kDone);
  EXPECT_EQ(*ReadFileBytes(folder.path() / "Data Files/Std.ini"),
            "P1_UP                    \"KEYCODE_UP\"\r\n");
  EXPECT_EQ(*ReadFileBytes(folder.path() / "Data Files/Std.ini.bak"), "old\r\n");
  // A second folder in lower case would mean the existing one was overlooked. This needs a file
  // system that tells the two spellings apart.
  EXPECT_FALSE(fs::exists(folder.path() / "data files"));
}

TEST(SrcscanGenerate, LeavesStdIniAloneWhenTheSourceIsMissingOrUnreadable) {
  TempFolder folder;
  folder.Write("data files/std.ini", "kept\r\n");
  EXPECT_EQ(GenerateStdIni(folder.path()).result, GenerateResult::kNoSource);
  EXPECT_EQ(*ReadFileBytes(folder.path() / "data files/std.ini"), "kept\r\n");

  // A directory named like the source is found but cannot be read as a file, which separates this
  // result from a missing source.
  fs::create_directory(folder.path() / "source.txt");
  EXPECT_EQ(GenerateStdIni(folder.path()).result, GenerateResult::kSourceUnreadable);
  EXPECT_EQ(*ReadFileBytes(folder.path() / "data files/std.ini"), "kept\r\n");
  // Neither failed run may leave a backup, so the old file must not be touched before the source
  // has been read.
  EXPECT_FALSE(fs::exists(folder.path() / "data files/std.ini.bak"));
}

TEST(SrcscanGenerate, ReportsAStdIniThatCannotBeWritten) {
  TempFolder folder;
  folder.Write("source.txt", "INPUT_PORT_D( 1, G, UP, L, SEQ(KEYCODE_UP) )\n");
  // A directory under the output's name cannot be opened for writing, while the source itself is
  // fine.
  fs::create_directories(folder.path() / "data files/std.ini");
  EXPECT_EQ(GenerateStdIni(folder.path()).result, GenerateResult::kOutputUnwritable);
}

// The excerpt of MAME 0.106's input-port defaults, when it is at hand.
TEST(SrcscanGenerate, ConvertsTheRealMame0106Excerpt) {
  // The shared folder sits beside the main checkout, one level higher for a worktree.
  fs::path real;
  // Both places are tried, and if both hold the file the later one wins. Finding neither leaves
  // the path empty and the test is skipped.
  for (const fs::path& shared :
       {fs::path(CABRIVO_SHARED_DIR), fs::path(CABRIVO_SOURCE_DIR) / "../../shared"}) {
    if (fs::exists(shared / "mame-0.106" / "source.txt")) real = shared / "mame-0.106" / "source.txt";
  }
  if (real.empty()) GTEST_SKIP() << "no mame-0.106/source.txt";
  TempFolder folder;
  // The generator writes into the folder it is given, so it works on a copy and the shared folder
  // stays unchanged.
  fs::copy_file(real, folder.path() / "source.txt");
  ASSERT_EQ(GenerateStdIni(folder.path()).result, GenerateResult::kDone);

  std::vector<std::string> source = *ReadLines(real);
  std::vector<std::string> output = *ReadLines(folder.path() / "data files/std.ini");
  // Counts the macro name anywhere in a line, which is looser than the converter's own test. Equal
  // numbers therefore show that no such line of the excerpt was skipped.
  size_t inputPortLines = std::count_if(source.begin(), source.end(), [](const std::string& line) {
    return line.find("INPUT_PORT") != std::string::npos;
  });
  EXPECT_EQ(output.size(), inputPortLines);
  EXPECT_EQ(output.front(), "P1_JOYSTICK_UP           \"KEYCODE_UP, CODE_OR, JOYCODE_1_UP\"");
  auto has = [&](const std::string& line) {
    return std::find(output.begin(), output.end(), line) != output.end();
  };
  EXPECT_TRUE(has("P2_JOYSTICKRIGHT_UP      \"CODE_NONE\""));
  // The trailing SEQ_DEF_3 is the name of the next macro, kept because the value runs up to the
  // third "(".
  EXPECT_TRUE(
      has("P1_PEDAL                 \"JOYCODE_1_ANALOG_PEDAL1, CODE_OR, JOYCODE_1_ANALOG_Y, SEQ_DEF_3\""));
  EXPECT_TRUE(has("OSD_1                    \"CODE_NONE\""));
}

// A few rows of src/emu/inpttype.ipp in its own layout: two tabs, columns
// padded with spaces, a space and a backslash ending every row.
constexpr const char* kInputTypes =
    "#define CORE_INPUT_TYPES_P1 \\\n"
    "\t\tCORE_INPUT_TYPES_BEGIN(p1) \\\n"
    "\t\tINPUT_PORT_DIGITAL_TYPE(  1, PLAYER1,  JOYSTICK_UP,         N_p(\"input-name\", \"P1 Up\"),        "
    "          "
    "input_seq(KEYCODE_UP, input_seq::or_code, JOYCODE_Y_UP_SWITCH_INDEXED(0), input_seq::or_code, "
    "JOYCODE_Y_HATUP_INDEXED(0)) ) \\\n"
    "\t\tINPUT_PORT_DIGITAL_TYPE(  1, PLAYER1,  BUTTON1,             N_p(\"input-name\", \"P1 Button 1\"),  "
    "          "
    "input_seq(KEYCODE_LCONTROL, input_seq::or_code, JOYCODE_BUTTON1_INDEXED(0), input_seq::or_code, "
    "MOUSECODE_BUTTON1_INDEXED(0), input_seq::or_code, GUNCODE_BUTTON1_INDEXED(0)) ) \\\n"
    "\t\tINPUT_PORT_ANALOG_TYPE(  10, PLAYER10, PADDLE,              N_p(\"input-name\", \"Paddle 10\"),    "
    "          "
    "input_seq(JOYCODE_X_INDEXED(9), input_seq::or_code, MOUSECODE_X_INDEXED(9)), input_seq(KEYCODE_LEFT), "
    "input_seq(KEYCODE_RIGHT) ) \\\n"
    "\t\tINPUT_PORT_ANALOG_TYPE(   1, PLAYER1,  PEDAL3,              N_p(\"input-name\", \"P1 Pedal 3\"),   "
    "          "
    "input_seq(), input_seq(), input_seq(KEYCODE_SPACE, input_seq::or_code, JOYCODE_BUTTON3_INDEXED(0)) ) "
    "\\\n"
    "\t\tCORE_INPUT_TYPES_END()\n"
    "\n"
    "#define CORE_INPUT_TYPES_UI \\\n"
    "\t\tINPUT_PORT_DIGITAL_TYPE( 0, UI,       UI_PAUSE,             N_p(\"input-name\", \"Pause\"),        "
    "          "
    "input_seq(KEYCODE_P, input_seq::not_code, KEYCODE_LSHIFT) ) \\\n"
    "\t\tINPUT_PORT_DIGITAL_TYPE( 0, UI,       UI_EXIT_GAME,         N_p(\"input-name\",\"Exit Game\"),     "
    "          "
    "input_seq() ) \\\n"
    "\t\tINPUT_PORT_DIGITAL_TYPE( 0, UI,       OSD_1,               nullptr,                     "
    "input_seq() ) \\\n"
    "\t\tCORE_INPUT_TYPES_END()\n"
    "#define INPUT_PORT_DIGITAL_TYPE(_player, _group, _type, _name, _seq) \\\n";

// A digital row gives one line and an analog row three: the second sequence under the plain key,
// the third under the key with _EXT, and the first under ANALOG_. For player 10's paddle these are
// KEYCODE_LEFT, KEYCODE_RIGHT and the two axes. The 5 digital and 2 analog rows thus make 5 + 3 *
// 2 = 11 lines. Unlike in the older table, the whole player number is used, so 10 gives "P10_",
// and an empty sequence stays empty instead of becoming CODE_NONE.
TEST(SrcscanInputTypes, WritesEveryTypeWithTodaysCfgCodeNames) {
  const std::vector<std::string> lines = Split(kInputTypes, '\n');
  // Both functions get nothing but the lines, so the layout has to be recognised from their
  // content.
  EXPECT_EQ(DetectSourceKind(lines), SourceKind::kInputTypeIpp);
  EXPECT_EQ(ConvertSource(lines),
            (std::vector<std::string>{
                "P1_JOYSTICK_UP           \"KEYCODE_UP, CODE_OR, JOYCODE_1_YAXIS_UP_SWITCH, CODE_OR, "
                "JOYCODE_1_HAT1UP\"",
                "P1_BUTTON1               \"KEYCODE_LCONTROL, CODE_OR, JOYCODE_1_BUTTON1, CODE_OR, "
                "MOUSECODE_1_BUTTON1, CODE_OR, GUNCODE_1_BUTTON1\"",
                "P10_PADDLE               \"KEYCODE_LEFT\"",
                "P10_PADDLE_EXT           \"KEYCODE_RIGHT\"",
                "ANALOG_P10_PADDLE        \"JOYCODE_10_XAXIS, CODE_OR, MOUSECODE_10_XAXIS\"",
                "P1_PEDAL3                \"\"",
                "P1_PEDAL3_EXT            \"KEYCODE_SPACE, CODE_OR, JOYCODE_1_BUTTON3\"",
                "ANALOG_P1_PEDAL3         \"\"",
                "UI_PAUSE                 \"KEYCODE_P, CODE_NOT, KEYCODE_LSHIFT\"",
                "UI_EXIT_GAME             \"\"",
                "OSD_1                    \"\"",
            }));
  // The 0.106 table is still read by its own rules.
  EXPECT_EQ(DetectSourceKind(
                {"\tINPUT_PORT_DIGITAL_DEF( 1, IPG_PLAYER1, START, \"P1 Start\", SEQ_DEF_1(KEYCODE_1) )"}),
            SourceKind::kInputPortC);
}

// The index in the source counts from 0 and the device number in the result from 1, so INDEXED(9)
// becomes device 10. The number in BUTTON16 belongs to the button and stays. U becomes RXAXIS and
// W becomes RZAXIS, hat directions lose their axis letter, and a plain KEYCODE name passes
// unchanged.
TEST(SrcscanInputTypes, NamesEveryCodeFormAsTodaysCfgFilesDo) {
  struct Case {
    const char* source;
    const char* cfg;
  } cases[] = {
      {"input_seq::or_code", "CODE_OR"},
      {"input_seq::not_code", "CODE_NOT"},
      {"KEYCODE_5_PAD", "KEYCODE_5_PAD"},
      {"JOYCODE_X_INDEXED(0)", "JOYCODE_1_XAXIS"},
      {"JOYCODE_U_INDEXED(1)", "JOYCODE_2_RXAXIS"},
      {"JOYCODE_X_LEFT_SWITCH_INDEXED(2)", "JOYCODE_3_XAXIS_LEFT_SWITCH"},
      {"JOYCODE_Y_DOWN_SWITCH_INDEXED(0)", "JOYCODE_1_YAXIS_DOWN_SWITCH"},
      {"JOYCODE_X_HATRIGHT_INDEXED(0)", "JOYCODE_1_HAT1RIGHT"},
      {"JOYCODE_Z_NEG_ABSOLUTE_INDEXED(0)", "JOYCODE_1_ZAXIS_NEG"},
      {"JOYCODE_W_NEG_ABSOLUTE_INDEXED(3)", "JOYCODE_4_RZAXIS_NEG"},
      {"JOYCODE_BUTTON16_INDEXED(9)", "JOYCODE_10_BUTTON16"},
      {"JOYCODE_SELECT_INDEXED(0)", "JOYCODE_1_SELECT"},
      {"MOUSECODE_Y_INDEXED(0)", "MOUSECODE_1_YAXIS"},
      {"GUNCODE_X_INDEXED(1)", "GUNCODE_2_XAXIS"},
  };
  for (const Case& c : cases) EXPECT_EQ(CfgCodeName(c.source), c.cfg) << c.source;
}

// A device or player number past the range of int stops at its end: found by
// the fuzzer as undefined behaviour of a float-to-int conversion.
TEST(SrcscanInputTypes, NumbersBeyondRangeStopAtTheirEnd) {
  // The index stops at 2147483647 and 1 is then added, so the sum needs a type wider than int. At
  // the other end -2147483648 + 1 gives -2147483647.
  EXPECT_EQ(CfgCodeName("JOYCODE_X_INDEXED(99999999999999999999)"), "JOYCODE_2147483648_XAXIS");
  EXPECT_EQ(CfgCodeName("JOYCODE_X_INDEXED(-99999999999999999999)"), "JOYCODE_-2147483647_XAXIS");
  // A player number is not shifted by one, so it shows the limit itself. The key has 19 characters
  // and gets 6 blanks.
  EXPECT_EQ(ConvertInputTypeLine("INPUT_PORT_DIGITAL_TYPE( 99999999999999999999, PLAYER1, BUTTON1, \"B\", "
                                 "input_seq(KEYCODE_A) )"),
            std::vector<std::string>{"P2147483647_BUTTON1      \"KEYCODE_A\""});
}

// The real table, when it is at hand: every digital and analog type of
// players 1-10, UI and the other groups, and nothing of the source left.
TEST(SrcscanInputTypes, ConvertsTheRealInputTypeTable) {
  fs::path real;
  for (const fs::path& shared :
       {fs::path(CABRIVO_SHARED_DIR), fs::path(CABRIVO_SOURCE_DIR) / "../../shared"}) {
    if (fs::exists(shared / "mame-current" / "inpttype.ipp"))
      real = shared / "mame-current" / "inpttype.ipp";
  }
  if (real.empty()) GTEST_SKIP() << "no mame-current/inpttype.ipp";
  // Converts the lines in memory, so no temporary folder is needed.
  const std::vector<std::string> source = *ReadLines(real);
  const std::vector<std::string> output = ConvertSource(source);
  size_t digital = 0;
  size_t analog = 0;
  for (const std::string& line : source) {
    // Rows are indented with tabs, which have to go before the start of the line is compared. A
    // #define of the same macro starts differently and is not counted.
    const std::string trimmed = Trim(ReplaceAll(line, "\t", ""));
    digital += StartsWith(trimmed, "INPUT_PORT_DIGITAL_TYPE") ? 1 : 0;
    analog += StartsWith(trimmed, "INPUT_PORT_ANALOG_TYPE") ? 1 : 0;
  }
  // Without this, a table in which no row was recognised could pass the next check as 0 equals 0.
  EXPECT_GT(digital, 0u);
  // Each analog row stands for three lines, its plain, _EXT and ANALOG_ keys.
  EXPECT_EQ(output.size(), digital + 3 * analog);
  for (const std::string& line : output) {
    // Pieces of source syntax that would survive in a line if a code or field were not translated.
    for (const char* leftover : {"input_seq", "N_p(", "INDEXED"}) {
      EXPECT_EQ(line.find(leftover), std::string::npos) << line;
    }
  }
  // Finds the line of a key. The blank added to the key keeps P1_BUTTON1 from matching
  // P1_BUTTON10, and it relies on keys shorter than 25 characters, which have filler. An unknown
  // key gives a text starting with "missing", so a failure names it.
  auto line = [&](const std::string& key) {
    for (const std::string& l : output) {
      if (StartsWith(l, key + " ")) return l;
    }
    return std::string("missing ") + key;
  };
  EXPECT_TRUE(StartsWith(line("P1_BUTTON1"), "P1_BUTTON1               \"KEYCODE_LCONTROL"))
      << line("P1_BUTTON1");
  // A sample across the groups: the highest player, both extra analog keys, and the keys without a
  // player prefix.
  for (const char* key : {"P10_BUTTON16", "P10_PADDLE_EXT", "ANALOG_P1_TRACKBALL_X", "START1", "COIN1",
                          "SERVICE1", "UI_CONFIGURE", "OSD_16", "KEYPAD"}) {
    EXPECT_FALSE(StartsWith(line(key), "missing")) << key;
  }
}

}  // namespace
}  // namespace cabrivo::srcscan
