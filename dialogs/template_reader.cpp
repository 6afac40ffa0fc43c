/*
 * Turns the tokens of one script into dialog, menu and accelerator templates by recursive descent.
 * ReadResourceTemplates sets up the tokenizer and an empty result; TemplateReader registers a
 * handler for each statement type it keeps and lets ResourceStatements walk the script. A handler
 * fills a local template and adds it to the result only once its END is read. A failed read comes
 * back as false or nullopt while the tokenizer holds the message, so callers pass the failure
 * straight up.
 */
#include "dialogs/template_reader.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "platform/dos_path.h"
#include "platform/resource_statements.h"
#include "platform/resource_tokenizer.h"

namespace vorn {

namespace {

using Kind = ResourceToken::Kind;

// Shorthand control statements: the class and default style they stand for, and whether a
// text comes first.
struct Shorthand {
  std::string_view keyword;
  std::string_view class_name;
  // Added to the child and visible bits before the statement's own style is read, so a NOT in the
  // script can take any of them away again.
  style::Bits defaults;
  // False for EDITTEXT, LISTBOX, COMBOBOX and SCROLLBAR, whose first field is the id.
  bool has_text;
  bool size_optional;  // ICON: x, y alone place it
};

constexpr style::Bits kPushBox = 0x000A;

// LISTBOX, GROUPBOX and the two radio buttons carry no kTabStop, so a script has to add it in the
// style field. The other BUTTON rows, EDITTEXT and COMBOBOX have it and lose it only by NOT.
constexpr Shorthand kShorthands[] = {
    {"LTEXT", "STATIC", style::kStaticLeft | style::kGroup, true, false},
    {"RTEXT", "STATIC", style::kStaticRight | style::kGroup, true, false},
    {"CTEXT", "STATIC", style::kStaticCenter | style::kGroup, true, false},
    {"EDITTEXT", "EDIT", style::kBorder | style::kTabStop, false, false},
    {"PUSHBUTTON", "BUTTON", style::kPushButton | style::kTabStop, true, false},
    {"DEFPUSHBUTTON", "BUTTON", style::kDefPushButton | style::kTabStop, true, false},
    {"PUSHBOX", "BUTTON", kPushBox | style::kTabStop, true, false},
    {"CHECKBOX", "BUTTON", style::kCheckBox | style::kTabStop, true, false},
    {"AUTOCHECKBOX", "BUTTON", style::kAutoCheckBox | style::kTabStop, true, false},
    {"STATE3", "BUTTON", style::k3State | style::kTabStop, true, false},
    {"AUTO3STATE", "BUTTON", style::kAuto3State | style::kTabStop, true, false},
    {"RADIOBUTTON", "BUTTON", style::kRadioButton, true, false},
    {"AUTORADIOBUTTON", "BUTTON", style::kAutoRadioButton, true, false},
    {"GROUPBOX", "BUTTON", style::kGroupBox, true, false},
    {"LISTBOX", "LISTBOX", style::kListNotify | style::kBorder, false, false},
    {"COMBOBOX", "COMBOBOX", style::kComboSimple | style::kTabStop, false, false},
    {"ICON", "STATIC", style::kStaticIcon, true, true},
    {"SCROLLBAR", "SCROLLBAR", 0, false, false},
};

// Ids a script usually takes from the system header, which is not ours to read.
struct KnownId {
  std::string_view name;
  int value;
};
constexpr KnownId kKnownIds[] = {
    {"IDOK", 1},    {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4},       {"IDIGNORE", 5},
    {"IDYES", 6},   {"IDNO", 7},     {"IDCLOSE", 8}, {"IDHELP", 9},        {"IDC_STATIC", -1},
};

// One pass over a script: dialogs, menus and accelerator tables; everything else is stepped
// over. Each Read function is entered with the statement's first token consumed and leaves the
// stream after the statement's last one.
class TemplateReader {
 public:
  TemplateReader(ResourceTokenizer& tokens, ResourceTemplates& result)
      : tokens_(tokens), result_(result) {}

  bool Read() {
    ResourceStatements statements(tokens_);
    statements.Register("DIALOG", [this](const ResourceToken& name, const ResourceToken&) {
      return ReadDialog(name, false);
    });
    // Both dialog forms share one reader; the flag only admits the extra fields of the extended
    // form: help ids, the further FONT values and a control's data block.
    statements.Register("DIALOGEX", [this](const ResourceToken& name, const ResourceToken&) {
      return ReadDialog(name, true);
    });
    statements.Register("MENU", [this](const ResourceToken& name, const ResourceToken&) {
      return ReadMenu(name);
    });
    statements.Register("ACCELERATORS", [this](const ResourceToken& name, const ResourceToken&) {
      return ReadAccelerators(name);
    });
    return statements.Walk();
  }

 private:
  // Only a number token makes a numeric name; a quoted and a bare name both become text.
  static ResourceName NameOf(const ResourceToken& token) {
    if (token.kind == Kind::kNumber) return ResourceName(static_cast<int>(token.number));
    return ResourceName(std::string_view(token.text));
  }

  // --- pieces -----------------------------------------------------------------------------

  bool Expect(char symbol, std::string_view what) {
    const ResourceToken token = tokens_.Next();
    if (token.IsSymbol(symbol)) return true;
    // An error token stands for a failure found by the tokenizer itself. Passing it on without
    // calling Fail keeps a "symbol expected" message from hiding the real cause; the other readers
    // here make the same test.
    if (token.kind == Kind::kError) return false;
    return tokens_.Fail(token, std::string("'") + symbol + "' expected " + std::string(what) +
                                   ", found " + token.Describe());
  }

  // Tells whether an optional field follows. It peeks first, so a false leaves the stream as it
  // was. Callers write SkipComma() && !Read...(), which fails only when the comma is there and its
  // field is not.
  bool SkipComma() {
    if (!tokens_.Peek().IsSymbol(',')) return false;
    tokens_.Next();
    return true;
  }

  // A number, an id from the system header, or a numeric expression.
  std::optional<std::int64_t> ReadValue() {
    const ResourceToken& next = tokens_.Peek();
    if (next.kind == Kind::kName) {
      const auto known = std::find_if(std::begin(kKnownIds), std::end(kKnownIds),
                                      [&](const KnownId& id) { return next.IsName(id.name); });
      if (known != std::end(kKnownIds)) {
        // The known name is the whole value: no operator after it is read, and the next token is
        // left to the caller. The reference next is not used past this point, while known points
        // into the constant table and stays valid.
        tokens_.Next();
        return known->value;
      }
    }
    return tokens_.ReadNumber();
  }

  bool ReadInt(int& out) {
    const std::optional<std::int64_t> value = ReadValue();
    if (!value) return false;
    out = static_cast<int>(*value);
    return true;
  }

  bool ReadId(int& out) {
    // Copied before the read, so the range error can point at the first token of the id after
    // ReadInt has moved the stream on.
    const ResourceToken at = tokens_.Peek();
    if (!ReadInt(out)) return false;
    // The range covers both the signed and the unsigned way of writing a 16-bit id: -1 and 65535
    // pass, -32769 and 65536 do not.
    if (out < -32768 || out > 65535) {
      return tokens_.Fail(at, "id " + std::to_string(out) + " outside -32768 to 65535");
    }
    return true;
  }

  bool ReadString(std::string& out, std::string_view what) {
    ResourceToken token = tokens_.Next();
    if (token.kind == Kind::kString) {
      out = std::move(token.text);
      return true;
    }
    if (token.kind == Kind::kError) return false;
    return tokens_.Fail(token, "string expected for " + std::string(what) + ", found " +
                                   token.Describe());
  }

  // A text that may also be written as a bare name or a number (icons, classes, menus).
  bool ReadLooseText(std::string& out, std::string_view what) {
    ResourceToken token = tokens_.Next();
    if (token.kind == Kind::kString || token.kind == Kind::kName) {
      out = std::move(token.text);
      return true;
    }
    if (token.kind == Kind::kNumber) {
      // A number becomes its decimal digits, so ICON 101 gives the control the text "101".
      out = std::to_string(token.number);
      return true;
    }
    if (token.kind == Kind::kError) return false;
    return tokens_.Fail(token, "text expected for " + std::string(what) + ", found " +
                                   token.Describe());
  }

  // The fields are read strictly in order and the first failure stops the chain, leaving the later
  // ones untouched. A comma after the height stays in the stream, for the caller to see whether
  // optional fields follow.
  bool ReadRect(Rect& rect) {
    return ReadInt(rect.x) && Expect(',', "after x") && ReadInt(rect.y) &&
           Expect(',', "after y") && ReadInt(rect.width) && Expect(',', "after the width") &&
           ReadInt(rect.height);
  }

  // Style terms joined by '|', each applied to value: a name or number sets bits, NOT clears.
  bool ReadStyle(style::Bits& value) {
    // Terms work from left to right on what the caller put in value, so their order matters:
    // starting from 0, 3 | NOT 1 gives 2, but NOT 1 | 3 gives 3.
    for (;;) {
      const bool clear = tokens_.Peek().IsName("NOT");
      if (clear) tokens_.Next();
      style::Bits term = 0;
      if (!ReadStyleTerm(term)) return false;
      value = clear ? value & ~term : value | term;
      if (!tokens_.Peek().IsSymbol('|')) return true;
      tokens_.Next();
    }
  }

  bool ReadStyleTerm(style::Bits& term) {
    const ResourceToken token = tokens_.Next();
    switch (token.kind) {
      case Kind::kNumber:
        term = static_cast<style::Bits>(token.number);
        return true;
      case Kind::kName:
        if (const std::optional<style::Bits> value = style::StyleValue(token.text)) {
          term = *value;
          return true;
        }
        return tokens_.Fail(token, "unknown style '" + token.text + "'");
      case Kind::kError:
        return false;
      default:
        break;
    }
    if (token.IsSymbol('(')) {
      // A group in parentheses is built from 0 and handed back as a single term, so NOT (2 | 4)
      // applied to 7 leaves 1. A NOT inside the group clears only bits set within it.
      term = 0;
      return ReadStyle(term) && Expect(')', "after the style");
    }
    return tokens_.Fail(token, "style expected, found " + token.Describe());
  }

  // The memory options and LANGUAGE/VERSION/CHARACTERISTICS lines between a MENU or
  // ACCELERATORS header and its BEGIN, which is read too.
  bool ReadHeaderToBegin(std::string_view type) {
    SkipMemoryOptions(tokens_);
    for (;;) {
      const ResourceToken token = tokens_.Next();
      if (token.kind == Kind::kBegin) return true;
      if (token.kind == Kind::kError) return false;
      // Any other token before BEGIN is refused, so a forgotten BEGIN is reported here and not as
      // a bad item later.
      if (!IsLineStatement(token)) {
        return tokens_.Fail(token, "BEGIN expected after " + std::string(type) + ", found " +
                                       token.Describe());
      }
      if (!SkipRestOfLine(tokens_, token)) return false;
    }
  }

  // --- dialogs ------------------------------------------------------------------------------

  bool ReadDialog(const ResourceToken& name_token, bool extended) {
    DialogTemplate dialog;
    dialog.name = NameOf(name_token);
    dialog.location = LocationOf(name_token);
    // Holds only for a dialog without a STYLE option, since STYLE starts again from 0.
    dialog.style = style::kPopup | style::kBorder | style::kSystemMenu;
    SkipMemoryOptions(tokens_);
    if (!ReadRect(dialog.rect)) return false;
    // The help id is read and dropped. It must still be consumed, or its comma would reach the
    // option loop and be refused as an unknown option.
    if (extended && SkipComma() && !ReadValue()) return false;  // help id
    for (;;) {
      const ResourceToken option = tokens_.Next();
      if (option.kind == Kind::kBegin) break;
      if (option.kind == Kind::kError) return false;
      if (option.kind == Kind::kEndOfScript) {
        // Reported at the dialog's name, because the end of the script would not show which dialog
        // was left open.
        return tokens_.Fail(name_token, "DIALOG without BEGIN");
      }
      if (!ReadDialogOption(option, dialog, extended)) return false;
    }
    // Waits until every option is read: a STYLE after the CAPTION resets the style and would wipe
    // the bit out if it were set earlier.
    if (!dialog.caption.empty()) dialog.style |= style::kCaption;
    for (;;) {
      const ResourceToken statement = tokens_.Next();
      if (statement.kind == Kind::kEnd) break;
      if (statement.kind == Kind::kError) return false;
      if (statement.kind == Kind::kEndOfScript) {
        return tokens_.Fail(name_token, "DIALOG without END");
      }
      ControlTemplate control;
      control.location = LocationOf(statement);
      if (!ReadControl(statement, control, extended)) return false;
      dialog.controls.push_back(std::move(control));
    }
    result_.dialogs.push_back(std::move(dialog));
    return true;
  }

  bool ReadDialogOption(const ResourceToken& option, DialogTemplate& dialog, bool extended) {
    if (option.IsName("STYLE")) {
      // Clears the default, so the bits come from this option alone.
      dialog.style = 0;
      return ReadStyle(dialog.style);
    }
    if (option.IsName("EXSTYLE")) return ReadStyle(dialog.extended_style);
    if (option.IsName("CAPTION")) return ReadString(dialog.caption, "CAPTION");
    if (option.IsName("FONT")) {
      if (!ReadInt(dialog.font.point_size) || !Expect(',', "after the point size") ||
          !ReadString(dialog.font.face, "FONT")) {
        return false;
      }
      // DIALOGEX: weight, italic, character set
      for (int extra = 0; extended && extra < 3 && SkipComma(); ++extra) {
        // The values are checked and dropped. Each is optional; the loop ends at the first one
        // without a comma.
        if (!ReadValue()) return false;
      }
      return true;
    }
    if (option.IsName("MENU")) {
      // Only the name is kept. Nothing is looked up here, so the menu may come later in the script
      // or in another one.
      const ResourceToken token = tokens_.Next();
      if (token.kind == Kind::kError) return false;
      if (token.kind == Kind::kNumber) {
        dialog.menu = ResourceName(static_cast<int>(token.number));
        return true;
      }
      if (token.kind == Kind::kName || token.kind == Kind::kString) {
        dialog.menu = ResourceName(std::string_view(token.text));
        return true;
      }
      return tokens_.Fail(token, "menu name expected, found " + token.Describe());
    }
    if (option.IsName("CLASS")) return ReadLooseText(dialog.class_name, "CLASS");
    if (IsLineStatement(option)) return SkipRestOfLine(tokens_, option);
    return tokens_.Fail(option, "unknown dialog option " + option.Describe());
  }

  bool ReadControl(const ResourceToken& statement, ControlTemplate& control, bool extended) {
    control.style = style::kChild | style::kVisible;
    if (statement.IsName("CONTROL")) {
      if (!ReadLooseText(control.text, "the control text") || !Expect(',', "after the text") ||
          !ReadId(control.id) || !Expect(',', "after the id") ||
          !ReadLooseText(control.class_name, "the class") || !Expect(',', "after the class") ||
          !ReadStyle(control.style) || !Expect(',', "after the style") ||
          !ReadRect(control.rect)) {
        return false;
      }
      // The style of CONTROL stands before the rectangle and is already read, so the first field
      // of the tail is the extended style.
      return ReadControlTail(control, extended, false);
    }
    const auto shorthand =
        std::find_if(std::begin(kShorthands), std::end(kShorthands),
                     [&](const Shorthand& entry) { return statement.IsName(entry.keyword); });
    // CONTROL was handled above, so a word missing from the table is no control statement at all.
    if (shorthand == std::end(kShorthands)) {
      return tokens_.Fail(statement, "unknown control statement " + statement.Describe());
    }
    control.class_name = std::string(shorthand->class_name);
    control.style |= shorthand->defaults;
    if (shorthand->has_text &&
        !(ReadLooseText(control.text, "the control text") && Expect(',', "after the text"))) {
      return false;
    }
    if (!ReadId(control.id) || !Expect(',', "after the id")) return false;
    if (shorthand->size_optional) {
      if (!ReadInt(control.rect.x) || !Expect(',', "after x") || !ReadInt(control.rect.y)) {
        return false;
      }
      // A comma after y commits the statement to both width and height; without one the size keeps
      // the template's initial value. A style can therefore follow only when the size is written
      // out.
      if (SkipComma() && !(ReadInt(control.rect.width) && Expect(',', "after the width") &&
                           ReadInt(control.rect.height))) {
        return false;
      }
    } else if (!ReadRect(control.rect)) {
      return false;
    }
    return ReadControlTail(control, extended, true);
  }

  // [, style] (shorthand only) [, extended style] [, help id (DIALOGEX)] [BEGIN data END]
  bool ReadControlTail(ControlTemplate& control, bool extended, bool style_allowed) {
    // The fields are told apart by position alone. In a shorthand of a DIALOGEX the tail ", 2, 0,
    // 5" adds 2 to the style, nothing to the extended style, and reads 5 as the help id; after
    // CONTROL the same last two fields are written ", 0, 5".
    if (style_allowed && SkipComma() && !ReadStyle(control.style)) return false;
    if (SkipComma() && !ReadStyle(control.extended_style)) return false;
    // In a plain DIALOG this comma is left in the stream, where ReadDialog takes it for the next
    // statement and ReadControl refuses it.
    if (extended && SkipComma() && !ReadValue()) return false;
    // The templates do not keep this data. The block is skipped whole, so that its END is not
    // taken for the end of the dialog.
    if (extended && tokens_.Peek().kind == Kind::kBegin) return tokens_.SkipBlock(tokens_.Next());
    return true;
  }

  // --- menus ----------------------------------------------------------------------------------

  bool ReadMenu(const ResourceToken& name_token) {
    MenuTemplate menu;
    menu.name = NameOf(name_token);
    menu.location = LocationOf(name_token);
    if (!ReadHeaderToBegin("MENU")) return false;
    if (!ReadMenuItems(name_token, menu.items)) return false;
    result_.menus.push_back(std::move(menu));
    return true;
  }

  // Items up to the END of the block whose BEGIN was just read.
  bool ReadMenuItems(const ResourceToken& owner, std::vector<MenuItem>& items) {
    // Calls itself for each POPUP, so every nested block is closed by its own END and fills the
    // list of the item it belongs to.
    for (;;) {
      const ResourceToken token = tokens_.Next();
      if (token.kind == Kind::kEnd) return true;
      if (token.kind == Kind::kError) return false;
      // owner is the menu's name or, in a nested block, the POPUP token, so the message points at
      // the innermost block left open.
      if (token.kind == Kind::kEndOfScript) return tokens_.Fail(owner, "MENU without END");
      MenuItem item;
      if (token.IsName("MENUITEM")) {
        if (tokens_.Peek().IsName("SEPARATOR")) {
          // A separator has no text, command or options; the next token must begin another item or
          // end the block.
          tokens_.Next();
          item.separator = true;
        } else if (!ReadString(item.text, "MENUITEM") || !Expect(',', "after the item text") ||
                   !ReadInt(item.command) || !ReadMenuOptions(item)) {
          return false;
        }
      } else if (token.IsName("POPUP")) {
        item.is_popup = true;
        if (!ReadString(item.text, "POPUP") || !ReadMenuOptions(item)) return false;
        const ResourceToken begin = tokens_.Next();
        if (begin.kind == Kind::kError) return false;
        if (begin.kind != Kind::kBegin) {
          return tokens_.Fail(begin, "BEGIN expected after POPUP, found " + begin.Describe());
        }
        if (!ReadMenuItems(token, item.items)) return false;
      } else {
        return tokens_.Fail(token, "MENUITEM or POPUP expected, found " + token.Describe());
      }
      items.push_back(std::move(item));
    }
  }

  bool ReadMenuOptions(MenuItem& item) {
    for (;;) {
      // The commas between options are optional: "GRAYED, CHECKED" and "GRAYED CHECKED" set the
      // same two flags. After a comma an option must follow; without one, a word that is no option
      // ends the list and stays in the stream for ReadMenuItems.
      const bool comma = SkipComma();
      const ResourceToken& next = tokens_.Peek();
      if (next.IsName("GRAYED") || next.IsName("INACTIVE")) {
        item.grayed = true;
      } else if (next.IsName("CHECKED")) {
        item.checked = true;
      } else if (next.IsName("HELP")) {
        item.help = true;
      } else if (next.IsName("MENUBREAK") || next.IsName("MENUBARBREAK")) {
        // a column break of the popup; our menus keep one column
      } else if (comma) {
        return tokens_.Fail(next, "menu option expected, found " + next.Describe());
      } else {
        return true;
      }
      // Taken only now that it is known to be an option, since next refers to the peeked token.
      tokens_.Next();
    }
  }

  // --- accelerators ---------------------------------------------------------------------------

  bool ReadAccelerators(const ResourceToken& name_token) {
    AcceleratorTable table;
    table.name = NameOf(name_token);
    table.location = LocationOf(name_token);
    if (!ReadHeaderToBegin("ACCELERATORS")) return false;
    for (;;) {
      // Peeked and not taken, because ReadAccelerator reads the key token itself.
      const ResourceToken& next = tokens_.Peek();
      if (next.kind == Kind::kEnd) {
        tokens_.Next();
        break;
      }
      if (next.kind == Kind::kError) return false;
      if (next.kind == Kind::kEndOfScript) {
        return tokens_.Fail(name_token, "ACCELERATORS without END");
      }
      Accelerator entry;
      if (!ReadAccelerator(entry)) return false;
      table.entries.push_back(entry);
    }
    result_.accelerators.push_back(std::move(table));
    return true;
  }

  bool ReadAccelerator(Accelerator& entry) {
    const ResourceToken event = tokens_.Next();
    // Kept beyond the key, since the VIRTKEY check at the end needs the text as written.
    std::string text;
    if (event.kind == Kind::kError) return false;
    if (event.kind == Kind::kString) {
      text = event.text;
      // A lone "^" is one character long and stands for the caret itself; only with a second
      // character does it mark a control key.
      const bool control_character = text.size() == 2 && text[0] == '^';
      if (text.size() != 1 && !control_character) {
        return tokens_.Fail(event, "accelerator key \"" + text + "\" is not one character");
      }
      // "^C" and "^c" both give 'C' - 'A' + 1 = 3, and a plain "n" gives its own code, 110. The
      // cast keeps bytes above 127 from turning negative.
      entry.key = control_character ? ToUpperAscii(text[1]) - 'A' + 1
                                    : static_cast<unsigned char>(text[0]);
      // Refuses what is not a letter after the caret: "^1" would give 49 - 65 + 1 = -15.
      if (control_character && (entry.key < 1 || entry.key > 26)) {
        return tokens_.Fail(event, "accelerator key \"" + text + "\": ^ needs a letter");
      }
    } else if (event.kind == Kind::kNumber) {
      entry.key = static_cast<int>(event.number);
    } else if (event.kind == Kind::kName) {
      const std::optional<int> key = vk::FromName(event.text);
      if (!key) return tokens_.Fail(event, "unknown key '" + event.text + "'");
      // The name supplies the key code alone; virtual_key is set only by the VIRTKEY option.
      entry.key = *key;
    } else {
      return tokens_.Fail(event, "accelerator key expected, found " + event.Describe());
    }
    if (!Expect(',', "after the key") || !ReadInt(entry.command)) return false;
    // Options may come in any order, each after a comma. ASCII and NOINVERT are accepted and
    // change nothing, so they do not undo a VIRTKEY.
    while (SkipComma()) {
      const ResourceToken option = tokens_.Next();
      if (option.IsName("VIRTKEY")) {
        entry.virtual_key = true;
      } else if (option.IsName("SHIFT")) {
        entry.shift = true;
      } else if (option.IsName("CONTROL")) {
        entry.control = true;
      } else if (option.IsName("ALT")) {
        entry.alt = true;
      } else if (!option.IsName("ASCII") && !option.IsName("NOINVERT")) {
        if (option.kind == Kind::kError) return false;
        return tokens_.Fail(option, "unknown accelerator option " + option.Describe());
      }
    }
    // A letter given as a string names its key when VIRTKEY is set ("N", VIRTKEY is N).
    if (entry.virtual_key && event.kind == Kind::kString) {
      // Tested after the option loop because VIRTKEY can stand anywhere in the list. Strings of
      // other lengths were refused above, so any text here that is not one character is the caret
      // form.
      if (text.size() != 1) return tokens_.Fail(event, "\"^\" keys cannot be VIRTKEY");
      // Replaces the character code set earlier: "n" came in as 110 and becomes 78, the code of N.
      entry.key = ToUpperAscii(text[0]);
    }
    return true;
  }

  // Both objects belong to ReadResourceTemplates and outlive the reader; the error text is taken
  // from the tokenizer after Read has failed.
  ResourceTokenizer& tokens_;
  ResourceTemplates& result_;
};

}  // namespace

// The caller gets a whole script or nothing: templates finished before a bad statement are dropped
// with result. error is written only on failure and otherwise keeps what it held.
std::optional<ResourceTemplates> ReadResourceTemplates(const EmbeddedFile& script,
                                                       std::span<const EmbeddedFile> library,
                                                       std::string& error) {
  ResourceTokenizer tokens(script, library);
  ResourceTemplates result;
  if (!TemplateReader(tokens, result).Read()) {
    error = tokens.error();
    return std::nullopt;
  }
  return result;
}

}  // namespace vorn
