/*
 * Checks the way from resource script text to dialog, menu and accelerator templates. Most tests
 * read the shared sample through ReadSample and compare what the Find methods return with the
 * statements in the script, so a change to the sample has to be carried over here. The others feed
 * in short scripts of their own, to pin down the error messages, the resources that are stepped
 * over and the check for duplicates across several scripts.
 */
#include "dialogs/template_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "dialogs/resource_templates.h"
#include "dialogs/sample_templates.h"

namespace vorn {
namespace {

using testing::kSampleFiles;

ResourceTemplates ReadSample() {
  std::string error;
  // The first argument is the script to read; the whole array goes along so that its #include of
  // sample_ids.h can be found by name.
  std::optional<ResourceTemplates> read = ReadResourceTemplates(kSampleFiles[0], kSampleFiles, error);
  // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
  // void. After a failure the caller gets empty templates.
  EXPECT_TRUE(read) << error;
  return read ? std::move(*read) : ResourceTemplates{};
}

TEST(TemplateReaderTest, ReadsTheDialogHeaderAndOptions) {
  const ResourceTemplates templates = ReadSample();
  ASSERT_EQ(templates.dialogs.size(), 2u);
  const DialogTemplate* dialog = templates.FindDialog(100);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->rect, (Rect{10, 10, 260, 200}));
  EXPECT_EQ(dialog->caption, "Sample");
  EXPECT_EQ(dialog->font.point_size, 8);
  EXPECT_EQ(dialog->font.face, "MS Sans Serif");
  // The script writes SAMPLE in capitals, so this also shows that names match regardless of case;
  // the menu and accelerator tests do the same.
  EXPECT_TRUE(dialog->menu.Matches("sample"));
  // The whole value is compared: a dialog gets just the bits of its STYLE line, while controls
  // also get child and visible.
  EXPECT_EQ(dialog->style, style::kDialogModalFrame | style::kPopup | style::kCaption |
                               style::kSystemMenu);
  EXPECT_EQ(dialog->controls.size(), 25u);
  // The line is counted in sample.rc alone; the lines of the included header don't shift it.
  EXPECT_EQ(dialog->location, "sample.rc:32");

  const DialogTemplate* extended = templates.FindDialog(200);
  ASSERT_NE(extended, nullptr);
  EXPECT_EQ(extended->caption, "Small");
  // The extended form carries more numbers: one behind the dialog's rectangle, three behind the
  // font face and three behind the rectangle of the LTEXT. The reader has to get past them all to
  // find the text and the button after it.
  ASSERT_EQ(extended->controls.size(), 2u);
  EXPECT_EQ(extended->controls[0].text, "Only a text");
  EXPECT_EQ(templates.FindDialog(300), nullptr);
}

// Each control statement: its class, id, rectangle and style with the statement's defaults.
TEST(TemplateReaderTest, ControlStatementsGiveClassIdRectAndStyle) {
  const ResourceTemplates templates = ReadSample();
  const DialogTemplate& dialog = *templates.FindDialog(100);
  // Each control in the table has these two bits, though the script doesn't write them.
  const style::Bits base = style::kChild | style::kVisible;
  struct Case {
    int id;
    const char* class_name;
    const char* text;
    Rect rect;
    style::Bits style;
  };
  // Statements such as EDITTEXT add bits of their own, whereas CONTROL takes only what is written,
  // so pvBitmap with style 0 ends up with the base alone. NOT removes a default: control 121 would
  // have a tab stop from EDITTEXT, and NOT WS_TABSTOP takes it away while the border stays. ICON
  // is written without a size, which gives width and height 0. IDOK and IDCANCEL come out as 1 and
  // 2.
  const Case cases[] = {
      {-1, "STATIC", "&Name:", {4, 4, 40, 8}, base | style::kStaticLeft | style::kGroup},
      {101, "EDIT", "", {50, 4, 100, 12}, base | style::kBorder | style::kTabStop | 0x0080},
      {102, "pvNumeric", "", {50, 20, 40, 12}, base | style::kTabStop | style::kBorder},
      {104, "BUTTON", "Check &versions", {4, 36, 80, 10},
       base | style::kAutoCheckBox | style::kTabStop},
      {105, "BorCheck", "Find &changes", {4, 48, 80, 10},
       base | style::kAutoCheckBox | style::kTabStop},
      {108, "BUTTON", "Schedule", {90, 32, 80, 32}, base | style::kGroupBox},
      {106, "BUTTON", "&Daily", {96, 42, 60, 10},
       base | style::kAutoRadioButton | style::kGroup | style::kTabStop},
      {109, "LISTBOX", "", {4, 68, 120, 40},
       base | style::kListNotify | style::kBorder | style::kListUseTabStops |
           style::kVerticalScroll | style::kTabStop | style::kGroup},
      {111, "COMBOBOX", "", {180, 4, 70, 50},
       base | style::kComboDropDownList | style::kTabStop | style::kVerticalScroll},
      {113, "pvBitmap", "@BITMAP(blklite)", {180, 20, 20, 20}, base},
      {115, "BorShade", "", {4, 146, 246, 2}, base | style::kShadeHorizontalDip},
      {116, "STATIC", "Centred", {4, 150, 120, 8}, base | style::kStaticCenter | style::kGroup},
      {117, "STATIC", "fancy", {210, 20, 0, 0}, base | style::kStaticIcon},
      {118, "SCROLLBAR", "", {4, 160, 120, 8}, base},
      {121, "EDIT", "", {130, 160, 60, 12}, base | style::kBorder | style::kEditReadOnly},
      {1, "BUTTON", "OK", {200, 160, 24, 14}, base | style::kDefPushButton | style::kTabStop},
      {2, "BUTTON", "Cancel", {228, 160, 28, 14}, base | style::kPushButton | style::kTabStop},
      {122, "BUTTON", "&Details", {200, 176, 56, 10},
       base | style::kPushButton | style::kTabStop | style::kDisabled},
  };
  for (const Case& expected : cases) {
    SCOPED_TRACE(expected.id);
    const ControlTemplate* control = dialog.FindControl(expected.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->class_name, expected.class_name);
    EXPECT_EQ(control->text, expected.text);
    EXPECT_EQ(control->rect, expected.rect);
    EXPECT_EQ(control->style, expected.style);
  }
}

TEST(TemplateReaderTest, ReadsMenusWithPopupsSeparatorsAndOptions) {
  const ResourceTemplates templates = ReadSample();
  const MenuTemplate* menu = templates.FindMenu("Sample");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->items.size(), 2u);
  const MenuItem& file = menu->items[0];
  EXPECT_TRUE(file.is_popup);
  EXPECT_EQ(file.text, "&File");
  // The separator counts as an item, so E&xit has index 3.
  ASSERT_EQ(file.items.size(), 4u);
  EXPECT_EQ(file.items[0].text, "&Open...\tCtrl+O");
  EXPECT_EQ(file.items[0].command, 1001);
  EXPECT_TRUE(file.items[1].grayed);
  EXPECT_TRUE(file.items[2].separator);
  EXPECT_EQ(file.items[3].command, 1005);
  EXPECT_TRUE(menu->items[1].help);
  EXPECT_TRUE(menu->items[1].items[0].checked);
}

TEST(TemplateReaderTest, ReadsAcceleratorsAndTranslatesKeys) {
  const ResourceTemplates templates = ReadSample();
  const AcceleratorTable* table = templates.FindAccelerators("sample");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->entries.size(), 3u);
  EXPECT_EQ(table->Translate(KeyStroke{KeyPhase::kDown, vk::kF1}), 1014);
  // The entry "^O" has no VIRTKEY and so matches a typed character, not a key going down. O is the
  // 15th letter, and its control character is 79 - 64 = 15.
  EXPECT_EQ(table->Translate(KeyStroke{KeyPhase::kCharacter, 15}), 1001);  // Ctrl+O
  // The last value is the Ctrl state, which the CONTROL option of the entry asks for.
  EXPECT_EQ(table->Translate(KeyStroke{KeyPhase::kDown, 'S', false, true}), 1002);
  EXPECT_EQ(table->Translate(KeyStroke{KeyPhase::kDown, 'S'}), std::nullopt);  // no Ctrl
  // A release must give nothing, or one press of F1 would issue its command twice.
  EXPECT_EQ(table->Translate(KeyStroke{KeyPhase::kUp, vk::kF1}), std::nullopt);
}

// A malformed statement names the script and the line where it went wrong.
TEST(TemplateReaderTest, MalformedStatementsNameScriptAndLine) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"1 DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP | WS_SHINY\nBEGIN\nEND\n",
       "x.rc:2: unknown style 'WS_SHINY'"},
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  SLIDER \"x\", 1, 0, 0, 1, 1\nEND\n",
       "x.rc:3: unknown control statement 'SLIDER'"},
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\", 1, 0, 0, 1\nEND\n",
       "x.rc:4: ',' expected after the width, found END"},
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\" 1, 0, 0, 1, 1\n", "x.rc:3: ',' expected after"},
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  EDITTEXT 1, 0, 0, 1, 1\n", "x.rc:1: DIALOG without END"},
      {"1 DIALOG 0, 0, 10, 10\nHEIGHT 3\nBEGIN\nEND\n", "x.rc:2: unknown dialog option 'HEIGHT'"},
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  CONTROL \"x\", 70000, \"BUTTON\", 0, 0, 0, 1, 1\nEND\n",
       "x.rc:3: id 70000 outside"},
      {"M MENU\nBEGIN\n  MENUITEM \"x\", 1, BLINKING\nEND\n", "x.rc:3: menu option expected"},
      {"M MENU\nBEGIN\n  ITEM \"x\", 1\nEND\n", "x.rc:3: MENUITEM or POPUP expected"},
      {"A ACCELERATORS\nBEGIN\n  \"ab\", 1\nEND\n", "x.rc:3: accelerator key \"ab\" is not one"},
      {"A ACCELERATORS\nBEGIN\n  VK_WHATEVER, 1, VIRTKEY\nEND\n", "x.rc:3: unknown key"},
      {"A ACCELERATORS\nBEGIN\n  VK_F1, 1, LOUD\nEND\n", "x.rc:3: unknown accelerator option"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const EmbeddedFile file{"x.rc", c.script};
    std::string error;
    EXPECT_FALSE(ReadResourceTemplates(file, std::span(&file, 1), error));
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix. The expected strings may therefore stop before the end of the message, but file and
    // line must lead it.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST(TemplateReaderTest, StepsOverOtherResources) {
  // Covers one-line resources, blocks, and a block within a block: a reader that stopped at the
  // first END of VERSIONINFO would be left with the outer one. The DIALOG comes last to show that
  // reading is back in step after all of them.
  const EmbeddedFile file{"x.rc", R"rc(
fancy ICON fancy.ico
grnlite BITMAP "grnlite.bmp"
700 RCDATA
BEGIN
  1, 2, "three"
END
1 VERSIONINFO
FILEVERSION 1,0,0,0
BEGIN
  BLOCK "StringFileInfo" BEGIN VALUE "x", "y" END
END
M MENUEX
BEGIN
  MENUITEM "x", 1
END
5 DIALOG 0, 0, 10, 10
BEGIN
END
)rc"};
  std::string error;
  const std::optional<ResourceTemplates> read = ReadResourceTemplates(file, std::span(&file, 1), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->dialogs.size(), 1u);
  // MENUEX is stepped over as well and must not turn up as a menu.
  EXPECT_TRUE(read->menus.empty());
}

TEST(ResourceTemplatesTest, ANameGivenTwiceAcrossScriptsIsRefused) {
  const std::array<EmbeddedFile, 3> files = {
      EmbeddedFile{"a.rc", "1 DIALOG 0, 0, 10, 10\nBEGIN\nEND\n"},
      EmbeddedFile{"ids.h", "#define X 1\n"},
      EmbeddedFile{"b.rc", "\n\n1 DIALOG 0, 0, 20, 20\nBEGIN\nEND\n"},
  };
  std::string error;
  EXPECT_FALSE(ResourceTemplates::FromScripts(files, error));
  EXPECT_EQ(error, "b.rc:3: dialog 1 defined twice (first at a.rc:1)");
}

}  // namespace
}  // namespace vorn
