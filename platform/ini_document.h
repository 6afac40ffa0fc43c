#pragma once
// One INI file as the profile functions see it: the bytes exactly as read, and an index that
// finds a section and a key in constant time.
//
// Reading rules: a line whose first non-blank character is '[' and that holds a ']' is a
// section header; the name between them is trimmed. A line whose first non-blank character
// is ';' is a comment. Inside a section, a line with '=' is a key line: the key is the text
// before the first '=', trimmed; its value the text after it, trimmed of blanks and tabs, with
// one pair of enclosing double quotes removed. Lines before the first section, lines without
// '=' and key lines with an empty key are kept but are not keys. Names compare without regard
// to (ASCII) case; the first matching section and in it the first matching key win; a later
// section of the same name is ignored. A Ctrl-Z ends the profile text: what follows it is kept
// but not read, and new lines go before it. So does the end of the first 4 GiB, beyond which a
// profile text is not read (offsets into it are kept in 32 bits).
//
// Edits never change the document; each returns the text of the whole file after the edit,
// every untouched byte kept. New lines end with the line end the file already uses (CR LF
// when the file has none yet). Section and key arguments are trimmed before comparison.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ascii_words.h"
#include "platform/flat_name_index.h"

namespace vorn {

class IniDocument {
 public:
  explicit IniDocument(std::string text);
  // The index points into the text: a document stays where it was built.
  IniDocument(const IniDocument&) = delete;
  IniDocument& operator=(const IniDocument&) = delete;

  const std::string& text() const { return text_; }

  // Value of the first matching key of the first matching section; nullopt when the section
  // or the key is missing. The view lives as long as the document.
  std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;
  // Names of the section's keys in file order, each name once (in its first spelling).
  std::vector<std::string> Keys(std::string_view section) const;
  bool HasSection(std::string_view section) const;

  // Replaces the value of the first matching key (the text up to and including '=' and the
  // blanks after it stay). A missing key is added after the section's last key line (after
  // the header when it has none), so blank lines that end the section stay at its end; a
  // missing section is appended at the end of the file, after a blank line unless the file is
  // empty or already ends with one.
  std::string WithValue(std::string_view section, std::string_view key,
                        std::string_view value) const;
  // Removes the key from the first matching section: every line of that key, since a later
  // duplicate, hidden until now, would otherwise take its place. The text unchanged when there
  // is none.
  std::string WithoutKey(std::string_view section, std::string_view key) const;
  // Removes the section: its header and every line up to the next section header or the end
  // of the file, for every section of that name (for the same reason). The text unchanged
  // when there is none.
  std::string WithoutSection(std::string_view section) const;

 private:
  // A line of the text, found again from any offset in it when an edit needs it: a table of
  // every line would cost the reads more memory than the text itself.
  struct Line {
    std::size_t begin;
    std::size_t end;   // end of the content, before CR LF or LF
    std::size_t next;  // begin of the following line
  };
  // Offsets into text_, in 32 bits (see above), so that a key costs sixteen bytes.
  struct KeyLine {
    std::uint32_t name_begin;
    std::uint32_t name_size;
    std::uint32_t value_begin;  // trimmed and unquoted
    std::uint32_t value_size;
  };
  struct Section {
    std::string_view name;
    std::size_t text_begin;  // its header line's begin in text_
    std::size_t text_end;    // the next header line's begin, or the end of the content
    std::size_t first_key;   // range of its key lines in keys_
    std::size_t end_key;
    bool indexed;            // the first section of its name: its keys are in the index
  };
  struct Range {
    std::size_t begin;
    std::size_t end;
  };
  void Parse();
  // Indexes the first section of each name and the first key of each name in it.
  void BuildIndex();
  // The line that holds the byte at offset (which lies in the content).
  Line LineAt(std::size_t offset) const;
  std::string_view NameOf(const KeyLine& key) const;
  std::string_view ValueOf(const KeyLine& key) const;
  // Where the key's value, as written, begins: after its '=' and the blanks that follow it.
  std::size_t WrittenValueBegin(const KeyLine& key) const;
  // A name as a look-up compares and hashes it, trimmed.
  struct Name;
  // Index of the first section of that name in sections_, or nullopt.
  std::optional<std::size_t> FindSection(std::string_view name) const;
  std::optional<std::size_t> FindSection(const Name& name) const;
  struct FoundKey {
    std::size_t name_begin;  // in text_
    std::string_view value;
  };
  // The first key of that name (its hash joined to the section's) in the section, from the
  // index and its line alone.
  std::optional<FoundKey> FindIndexedKey(std::size_t section, const Name& key) const;
  const KeyLine* FindKey(std::size_t section, std::string_view key) const;
  // The key line of the section whose name begins at name_begin in text_.
  const KeyLine& KeyLineAt(std::size_t section, std::size_t name_begin) const;
  std::string Splice(std::size_t begin, std::size_t end, std::string_view insert) const;
  std::string Without(const std::vector<Range>& ranges) const;  // ranges ascending, disjoint

  std::string text_;
  std::size_t content_end_ = 0;  // first Ctrl-Z or the end of the text
  std::string_view line_end_ = "\r\n";
  std::vector<KeyLine> keys_;
  std::vector<Section> sections_;
  // A section in the index: its number in sections_ and its name in section_names_, which
  // holds them all side by side, so that finding a section reads no line of the text; a name
  // of up to sixteen bytes is compared by its folded ends alone.
  struct IndexedSection {
    std::uint32_t tag;
    std::uint32_t number;
    std::uint32_t name_begin;
    std::uint32_t name_size;
    FoldedEnds ends;
  };
  std::string section_names_;
  FlatNameIndex<IndexedSection> section_index_;
  // What a look-up of a key needs, in its index slot of eight bytes: where its name is in
  // text_, and its value from there, so that it touches the index slot and the key's line,
  // nothing else. The name's length is not needed: the name read there must be followed by
  // blanks and '='. A value that begins or ends too far off for a byte is found through
  // keys_ instead.
  struct IndexedKey {
    static constexpr std::uint8_t kFar = 0xFF;
    std::uint32_t name_begin;
    std::uint16_t tag;
    std::uint8_t value_skip;  // from the end of the name to the first byte of the value
    std::uint8_t value_size;
  };
  FlatNameIndex<IndexedKey> key_index_;
  std::string_view SectionName(const IndexedSection& section) const;
  bool IsSection(const IndexedSection& entry, const Name& name) const;
  // Whether the key indexed as entry is a key of the section and is named name, provided that
  // name holds neither '=' nor a line end.
  bool IsKey(const IndexedKey& entry, const Section& section, const Name& name) const;
};

}  // namespace vorn
