// The resources as they stand in the built tallowfen.exe, read the way Windows reads them: the
// file loaded as a data file, its icon group, the launch button's icon file, the version
// information and the manifest. Also what the exe imports, since it must run alone.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "resources/resource_ids.h"
#include "tests/support/paths.h"
#include "tests/support/windows.h"

using namespace testing_support;

namespace {

#pragma pack(push, 2)
// Packed to two bytes like the two structs after it, because they are copied straight over bytes
// in the stored layout. The three words take 6 bytes.
struct GroupIconHeader {
  WORD reserved, type, count;
};
// The entry as a resource group stores it: it ends in the 16-bit id of an RT_ICON resource. That
// makes 14 bytes; default alignment would pad it to 16 and break the size check on the group.
struct GroupIconEntry {
  BYTE width, height, colourCount, reserved;
  WORD planes, bitCount;
  DWORD bytesInRes;
  WORD id;
};
// The same entry as an ICO file stores it, 16 bytes long: in place of an id it ends in the
// picture's offset from the start of the file.
struct IconFileEntry {
  BYTE width, height, colourCount, reserved;
  WORD planes, bitCount;
  DWORD bytesInRes, imageOffset;
};
#pragma pack(pop)

// Each test gets its own load of the exe. As a data file its code doesn't run and its imports
// aren't resolved, so the handle is good for resource calls only.
class ProgramResources : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryExW(TallowfenExe().c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    // A fatal failure here skips the test body, but TearDown still runs, hence its check for null.
    ASSERT_TRUE(module_) << "can't load " << Utf8(TallowfenExe()) << " as a data file";
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }

  // The bytes of one resource; empty when it is missing.
  std::string Resource(LPCWSTR type, LPCWSTR name) const {
    // FindResourceW takes the name before the type, the reverse of this method's own parameters.
    HRSRC found = FindResourceW(module_, name, type);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module_, found);
    const auto* bytes = static_cast<const char*>(LockResource(loaded));
    // The length is passed because resource bytes may contain zeros. The copy doesn't depend on
    // the module staying loaded.
    return bytes ? std::string(bytes, SizeofResource(module_, found)) : std::string();
  }

  HMODULE module_ = nullptr;
};

// A 32-bit icon bitmap (header, colour rows, mask) whose alpha channel is used: transparent
// corners, an opaque middle and soft edges between.
void ExpectIconBitmap(const std::string& image, int size) {
  // An ASSERT in this helper ends the helper alone; the calling test goes on, marked as failed.
  ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
  BITMAPINFOHEADER header;
  std::memcpy(&header, image.data(), sizeof header);
  EXPECT_EQ(header.biSize, sizeof header);
  EXPECT_EQ(header.biWidth, size);
  EXPECT_EQ(header.biHeight, size * 2);  // colour rows and mask rows
  EXPECT_EQ(header.biPlanes, 1);
  EXPECT_EQ(header.biBitCount, 32);
  EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
  // The mask has one bit per pixel, each row padded to a multiple of 32 bits: 16, 24 and 32 pixels
  // all take 4 bytes a row, 48 pixels take 8.
  const size_t maskRow = ((size + 31) / 32) * 4;
  // For 16 pixels: 40 for the header + 1,024 for the colours + 16 rows of 4 for the mask = 1,128
  // bytes. Fatal, because the loop below indexes the pixels without further checks.
  ASSERT_EQ(image.size(), sizeof header + size * size * 4 + maskRow * size);

  int transparent = 0, opaque = 0, partial = 0;
  for (int i = 0; i < size * size; ++i) {
    // Alpha is the last of a pixel's four bytes. Without the cast a signed char would hold 255 as
    // -1 and no pixel would count as opaque.
    const auto alpha = static_cast<unsigned char>(image[sizeof header + i * 4 + 3]);
    (alpha == 0 ? transparent : alpha == 255 ? opaque : partial)++;
  }
  EXPECT_GT(transparent, 0);
  EXPECT_GT(opaque, size * size / 3);
  EXPECT_GT(partial, 0);
  // Rows are stored bottom-up: the first pixel is the bottom-left corner, outside the shape.
  EXPECT_EQ(static_cast<unsigned char>(image[sizeof header + 3]), 0);

  // The function wants the bitmap header first, with no icon directory before it, which is how
  // both callers pass the picture. The const_cast is there only because the parameter isn't const.
  HICON icon = CreateIconFromResourceEx(reinterpret_cast<BYTE*>(const_cast<char*>(image.data())),
                                        static_cast<DWORD>(image.size()), TRUE, 0x00030000, size,
                                        size, LR_DEFAULTCOLOR);
  EXPECT_TRUE(icon) << "the system can't make an icon of it";
  if (icon) DestroyIcon(icon);
}

TEST_F(ProgramResources, IconGroupHoldsOne48By48PictureAt32Bits) {
  const std::string group = Resource(RT_GROUP_ICON, MAKEINTRESOURCEW(IDI_TALLOWFEN));
  // Exactly one entry: 6 + 14 = 20 bytes. A missing group comes back empty and stops here, before
  // the copies below read from it.
  ASSERT_EQ(group.size(), sizeof(GroupIconHeader) + sizeof(GroupIconEntry));
  GroupIconHeader header;
  GroupIconEntry entry;
  std::memcpy(&header, group.data(), sizeof header);
  std::memcpy(&entry, group.data() + sizeof header, sizeof entry);
  EXPECT_EQ(header.reserved, 0);
  EXPECT_EQ(header.type, 1);
  EXPECT_EQ(header.count, 1);
  EXPECT_EQ(entry.width, 48);
  EXPECT_EQ(entry.height, 48);
  EXPECT_EQ(entry.planes, 1);
  EXPECT_EQ(entry.bitCount, 32);

  // The group holds no pixels itself; its entry's id leads to the picture, whose real size must
  // match the size the entry states.
  const std::string image = Resource(RT_ICON, MAKEINTRESOURCEW(entry.id));
  EXPECT_EQ(image.size(), entry.bytesInRes);
  ExpectIconBitmap(image, 48);

  // The same icon once more, this time found by the system from the group's id. It isn't loaded as
  // shared, so the test must destroy it.
  HICON loaded = static_cast<HICON>(
      LoadImageW(module_, MAKEINTRESOURCEW(IDI_TALLOWFEN), IMAGE_ICON, 48, 48, LR_DEFAULTCOLOR));
  EXPECT_TRUE(loaded);
  if (loaded) DestroyIcon(loaded);
}

// The 32-bit FNV-1a hash: XOR first, then multiply, wrapping at 32 bits. The cast matters for
// bytes from 0x80 up: a signed char would widen to 0xFFFFFF80 and change the upper bits too.
std::uint32_t Fnv1a(std::string_view bytes) {
  std::uint32_t hash = 0x811C9DC5u;
  for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x01000193u;
  return hash;
}

// 16, 24 and 32 pixels, so the button never stretches a picture at 144 or 192 DPI; the 16 x 16
// picture is still the 1,128 bytes it always was (the whole file was 1,150 bytes with it alone).
TEST_F(ProgramResources, LaunchIconHolds16And24And32PicturesAndThe16IsUnchanged) {
  // Stored as raw data, this is a whole ICO file, so its entries carry file offsets and not
  // resource ids.
  const std::string file = Resource(RT_RCDATA, MAKEINTRESOURCEW(IDR_LAUNCH_ICON));
  GroupIconHeader header;  // an ICO file opens with the same three words
  ASSERT_GE(file.size(), sizeof header + 3 * sizeof(IconFileEntry));
  std::memcpy(&header, file.data(), sizeof header);
  EXPECT_EQ(header.reserved, 0);
  EXPECT_EQ(header.type, 1);
  // Fatal, as the loop reads exactly three entries.
  ASSERT_EQ(header.count, 3);
  const int sizes[] = {16, 24, 32};
  // Where the next picture must begin. The directory takes 6 + 3 * 16 = 54 bytes, so the 16-pixel
  // picture starts at 54 and the 24-pixel one at 54 + 1,128 = 1,182.
  std::size_t end = sizeof header + 3 * sizeof(IconFileEntry);
  for (int i = 0; i < 3; ++i) {
    // Adds the size to every failure message in this round, those from ExpectIconBitmap included.
    SCOPED_TRACE(sizes[i]);
    IconFileEntry entry;
    std::memcpy(&entry, file.data() + sizeof header + i * sizeof entry, sizeof entry);
    EXPECT_EQ(entry.width, sizes[i]);
    EXPECT_EQ(entry.height, sizes[i]);
    EXPECT_EQ(entry.colourCount, 0);
    EXPECT_EQ(entry.planes, 1);
    EXPECT_EQ(entry.bitCount, 32);
    EXPECT_EQ(entry.imageOffset, end) << "pictures follow one another";
    // Otherwise substr would throw on an offset past the end, or quietly cut a picture that runs
    // over it.
    ASSERT_LE(entry.imageOffset + entry.bytesInRes, file.size());
    const std::string image = file.substr(entry.imageOffset, entry.bytesInRes);
    ExpectIconBitmap(image, sizes[i]);
    if (sizes[i] == 16) {
      EXPECT_EQ(image.size(), 1128u);
      EXPECT_EQ(Fnv1a(image), 0x13C74D04u) << "the 16 x 16 picture changed";
    }
    // Taken from the entry itself, so one misplaced picture isn't reported again for those after
    // it.
    end = entry.imageOffset + entry.bytesInRes;
  }
  // Nothing may follow the last picture.
  EXPECT_EQ(end, file.size());
}

TEST_F(ProgramResources, VersionIs1100WithTheProgramsNames) {
  const std::wstring exe = TallowfenExe();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, info.data()));

  // This and the later query results point into info, so they are not freed and info must outlive
  // them.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // Major version in the high word, minor in the low one: 1.1. The LS half holds the last two
  // numbers, both 0.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010001u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010001u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  struct Translation {
    WORD language, codePage;
  }* translations = nullptr;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translations), &length));
  ASSERT_GE(length, sizeof(Translation));
  wchar_t block[64];
  // The strings sit under a block named by language and code page in four hex digits each: 0x0409
  // and 0x04B0 would give 040904b0. Only the first listed pair is used.
  swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translations->language,
           translations->codePage);

  auto text = [&](const wchar_t* name) -> std::wstring {
    wchar_t* value = nullptr;
    UINT chars = 0;
    if (!VerQueryValueW(info.data(), (std::wstring(block) + name).c_str(),
                        reinterpret_cast<void**>(&value), &chars))
      return L"<missing>";
    // The count can include the closing null, which is dropped: 10 for "Tallowfen" becomes 9.
    // Testing chars first keeps chars - 1 from wrapping on an empty value.
    return std::wstring(value, chars && value[chars - 1] == L'\0' ? chars - 1 : chars);
  };
  EXPECT_EQ(text(L"FileDescription"), L"Tallowfen");
  EXPECT_EQ(text(L"ProductName"), L"Tallowfen");
  EXPECT_EQ(text(L"Comments"), L"Tallowfen");
  EXPECT_EQ(text(L"FileVersion"), L"1.1.0.0");
  EXPECT_EQ(text(L"ProductVersion"), L"1.1.0.0");
}

// Called once per resource name; count carries the address of the caller's int, and TRUE keeps the
// enumeration going.
BOOL CALLBACK CountName(HMODULE, LPCWSTR, LPWSTR, LONG_PTR count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

TEST_F(ProgramResources, ManifestBindsCommonControls6AndAsksForNoExecutionLevel) {
  int manifests = 0;
  EnumResourceNamesW(module_, RT_MANIFEST, CountName, reinterpret_cast<LONG_PTR>(&manifests));
  EXPECT_EQ(manifests, 1) << "one manifest, ours (the toolchain must not add its own)";

  const std::string manifest = Resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
  ASSERT_FALSE(manifest.empty());
  const auto open = manifest.find("<dependentAssembly>");
  const auto close = manifest.find("</dependentAssembly>");
  ASSERT_NE(open, std::string::npos);
  ASSERT_NE(close, std::string::npos);
  // The attributes are looked for inside this element only, so that a match elsewhere in the
  // manifest, such as another type="win32", doesn't count.
  const std::string dependency = manifest.substr(open, close - open);
  for (const char* attribute :
       {"name=\"Microsoft.Windows.Common-Controls\"", "version=\"6.0.0.0\"",
        "processorArchitecture=\"x86\"", "publicKeyToken=\"6595b64144ccf1df\"", "type=\"win32\""})
    EXPECT_NE(dependency.find(attribute), std::string::npos) << attribute;

  EXPECT_EQ(manifest.find("requestedExecutionLevel"), std::string::npos);
  EXPECT_EQ(manifest.find("trustInfo"), std::string::npos);
  // The leading ">" makes the value the element's whole content, not just its ending.
  EXPECT_NE(manifest.find(">PerMonitorV2,PerMonitor</dpiAwareness>"), std::string::npos);
  EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);
}

// The exe is shipped alone: every DLL it imports must be one the system itself has.
TEST(ProgramFile, Is32BitGuiAndImportsOnlySystemLibraries) {
  std::ifstream in(Utf8(TallowfenExe()), std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(file.size(), 1024u);
  IMAGE_DOS_HEADER dos;
  std::memcpy(&dos, file.data(), sizeof dos);
  ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
  IMAGE_NT_HEADERS32 nt;
  ASSERT_LE(dos.e_lfanew + sizeof nt, file.size());
  std::memcpy(&nt, file.data() + dos.e_lfanew, sizeof nt);
  ASSERT_EQ(nt.Signature, IMAGE_NT_SIGNATURE);
  EXPECT_EQ(nt.FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
  EXPECT_EQ(nt.OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
  EXPECT_EQ(nt.OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);

  // The section table follows the optional header, whose length is taken from the file header and
  // not from the struct.
  const size_t sectionsAt = dos.e_lfanew + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
                            nt.FileHeader.SizeOfOptionalHeader;
  std::vector<IMAGE_SECTION_HEADER> sections(nt.FileHeader.NumberOfSections);
  ASSERT_LE(sectionsAt + sections.size() * sizeof(IMAGE_SECTION_HEADER), file.size());
  std::memcpy(sections.data(), file.data() + sectionsAt,
              sections.size() * sizeof(IMAGE_SECTION_HEADER));
  // Turns an address in the loaded image into an offset in the file. With a section at 0x2000
  // stored at 0x600, 0x2010 gives 0x610. 0 means no section holds it; that offset is the DOS
  // header's, so it can't be a real answer.
  auto offsetOf = [&](DWORD rva) -> size_t {
    for (const auto& s : sections)
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + s.Misc.VirtualSize)
        return rva - s.VirtualAddress + s.PointerToRawData;
    return 0;
  };

  const auto& imports = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  size_t at = offsetOf(imports.VirtualAddress);
  ASSERT_NE(at, 0u);
  wchar_t systemFolder[MAX_PATH];
  ASSERT_GT(GetSystemDirectoryW(systemFolder, MAX_PATH), 0u);
  int count = 0;
  // The import table states no count here: it ends at a descriptor whose Name is 0, and the bounds
  // check stops a table that lacks one.
  for (;; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    ASSERT_LE(at + sizeof(IMAGE_IMPORT_DESCRIPTOR), file.size());
    IMAGE_IMPORT_DESCRIPTOR descriptor;
    std::memcpy(&descriptor, file.data() + at, sizeof descriptor);
    if (descriptor.Name == 0) break;
    const size_t nameAt = offsetOf(descriptor.Name);
    ASSERT_NE(nameAt, 0u);
    const std::string name = file.c_str() + nameAt;
    ++count;
    const std::wstring path = std::wstring(systemFolder) + L"\\" + Utf16(name.c_str());
    EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES)
        << name << " is not a library of the system";
  }
  // Without this, an empty import table would pass with no library checked.
  EXPECT_GT(count, 0);
}

}  // namespace
