// The library exports its four functions and nothing else: no platform code, no C++ runtime
// instantiations, no linker-made symbols.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct ExportedSymbol {
  std::string name;
  unsigned char type;  // STT_FUNC, STT_OBJECT, ...
};

// Copies a T out of the raw bytes instead of casting a pointer into them, because an offset taken
// from the file need not be aligned for T. On a short file it returns false and leaves out
// untouched.
template <class T>
bool ReadAt(const std::string& bytes, std::uint64_t offset, T& out) {
  // The offset is compared first so that the subtraction cannot wrap. Testing offset + sizeof(T)
  // instead could overflow for a huge offset.
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
  std::memcpy(&out, bytes.data() + offset, sizeof(T));
  return true;
}

// The defined, non-local entries of the dynamic symbol table of a 64-bit ELF file: what a
// program linking the library can bind to.
std::vector<ExportedSymbol> ExportedSymbols(const char* path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty string, so the first ReadAt fails and the path
  // ends up in the error below.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Elf64_Ehdr header;
  if (!ReadAt(bytes, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64) {
    error = std::string(path) + " is no 64-bit ELF file";
    return {};
  }
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (!ReadAt(bytes, header.e_shoff + i * header.e_shentsize, sections[i])) {
      error = "section header out of the file";
      return {};
    }
  }
  const auto dynsym = std::find_if(sections.begin(), sections.end(),
                                   [](const Elf64_Shdr& s) { return s.sh_type == SHT_DYNSYM; });
  // For a dynamic symbol table sh_link is the section index of its string table, so it is checked
  // before it indexes sections.
  if (dynsym == sections.end() || dynsym->sh_link >= sections.size()) {
    error = "no dynamic symbol table";
    return {};
  }
  const Elf64_Shdr& strings = sections[dynsym->sh_link];
  std::vector<ExportedSymbol> exported;
  // Entry 0 is the reserved null symbol and is skipped. With 24-byte entries and a table of 120
  // bytes the loop reads at 24, 48, 72 and 96.
  for (std::uint64_t offset = dynsym->sh_offset + sizeof(Elf64_Sym);
       offset + sizeof(Elf64_Sym) <= dynsym->sh_offset + dynsym->sh_size;
       offset += sizeof(Elf64_Sym)) {
    Elf64_Sym symbol;
    if (!ReadAt(bytes, offset, symbol)) break;
    // Undefined entries are what the library imports, and local ones cannot be bound from outside.
    if (symbol.st_shndx == SHN_UNDEF || ELF64_ST_BIND(symbol.st_info) == STB_LOCAL) continue;
    const std::uint64_t name_at = strings.sh_offset + symbol.st_name;
    if (name_at >= bytes.size()) continue;
    // The name runs to its NUL, at the latest the terminator c_str() puts behind the last byte of
    // the file.
    exported.push_back({std::string(bytes.c_str() + name_at), ELF64_ST_TYPE(symbol.st_info)});
  }
  return exported;
}

TEST(ExportList, ExactlyTheFourFunctions) {
  std::string error;
  std::vector<ExportedSymbol> exported = ExportedSymbols(VORNCOMM_PATH, error);
  ASSERT_EQ(error, "");
  std::vector<std::string> names;
  for (const ExportedSymbol& symbol : exported) {
    names.push_back(symbol.name);
    EXPECT_EQ(symbol.type, STT_FUNC) << symbol.name;
  }
  // Table order is up to the linker, so the names are sorted to match the ascending list below.
  std::sort(names.begin(), names.end());
  const std::vector<std::string> expected = {"DECRYPTSTRING", "ENCRYPTSTRING", "ISVALIDKORFILE",
                                             "WEP"};
  EXPECT_EQ(names, expected);
}

TEST(ExportList, TheLibraryLoadsOnItsOwnAndResolvesThem) {
  // RTLD_NOW resolves undefined functions during the load, so an unresolved one fails here and not
  // at a later call.
  void* library = dlopen(VORNCOMM_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  for (const char* name : {"WEP", "ENCRYPTSTRING", "DECRYPTSTRING", "ISVALIDKORFILE"}) {
    EXPECT_NE(dlsym(library, name), nullptr) << name;
  }
  const auto wep = reinterpret_cast<int (*)(short)>(dlsym(library, "WEP"));
  ASSERT_NE(wep, nullptr);
  EXPECT_EQ(wep(7), 1);
  dlclose(library);
}

}  // namespace
