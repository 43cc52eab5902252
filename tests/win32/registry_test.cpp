// Against the Wine prefix's real registry, under a key of this test's own.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/text.h"
#include "platform/win32/handles.h"
#include "platform/win32/registry.h"

namespace {

constexpr wchar_t kTestRoot[] = L"Software\\TallowfenTests\\Registry";
// The same key twice: wide for the direct API calls, Text for the functions under test.
const Text kTestPath = "Software\\TallowfenTests\\Registry";

class RegistryTest : public testing::Test {
 protected:
  // Deleting before the test as well clears what an aborted run left behind. The result is
  // ignored, since usually there is no such key.
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot); }

  // Stores raw bytes, so the test decides the type, the size and whether a NUL ends the data.
  static void StoreRaw(const wchar_t* value, DWORD type, const void* data, DWORD size) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
    // checks still run.
    win32::UniqueRegistryKey key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kTestRoot, 0, nullptr, 0, KEY_WRITE, nullptr,
                              key.put(), nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key.get(), value, 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
  }
  static void StoreString(const wchar_t* value, DWORD type, const std::wstring& text,
                          bool withNul) {
    // The registry counts bytes, not characters: "C:\Steam" is 8 characters, so 16 bytes without
    // its NUL and 18 with it.
    StoreRaw(value, type, text.c_str(),
             static_cast<DWORD>((text.size() + (withNul ? 1 : 0)) * sizeof(wchar_t)));
  }

  struct Raw {
    DWORD type = REG_NONE;
    std::wstring data;  // as stored, terminating NUL included when there is one
  };
  static Raw ReadRaw(const wchar_t* key, const wchar_t* value) {
    Raw raw;
    DWORD size = 0;
    // The first call asks for type and size only, the second fetches the data. RRF_NOEXPAND keeps
    // a REG_EXPAND_SZ value from being expanded. A value that can't be read gives REG_NONE and no
    // data.
    if (RegGetValueW(HKEY_CURRENT_USER, key, value, RRF_RT_ANY | RRF_NOEXPAND, &raw.type, nullptr,
                     &size) != ERROR_SUCCESS) {
      return Raw();
    }
    raw.data.assign(size / sizeof(wchar_t), L'\0');
    RegGetValueW(HKEY_CURRENT_USER, key, value, RRF_RT_ANY | RRF_NOEXPAND, nullptr, raw.data.data(),
                 &size);
    return raw;
  }
};

TEST_F(RegistryTest, WriteCreatesMissingKeysOnTheWayAndStoresUtf16WithItsNul) {
  // The part after the last backslash names the value; everything before it is the key path.
  const Text path = kTestPath + "\\made\\on the way\\AutoLoginUser";
  ASSERT_TRUE(win32::WriteRegistryValue(HKEY_CURRENT_USER, path, TextFromUtf8("甲user")));

  const Raw raw =
      ReadRaw(L"Software\\TallowfenTests\\Registry\\made\\on the way", L"AutoLoginUser");
  EXPECT_EQ(raw.type, static_cast<DWORD>(REG_SZ));
  // Five characters and the NUL: the explicit length 6 takes the literal's own terminator into the
  // comparison.
  EXPECT_EQ(raw.data, std::wstring(L"\u7532user", 6));
  EXPECT_EQ(win32::ReadRegistryText(HKEY_CURRENT_USER, path), TextFromUtf8("甲user"));
}

TEST_F(RegistryTest, WritesAnIntegerAsAFourByteDwordThatDoesNotReadAsText) {
  const Text path = kTestPath + "\\RememberPassword";
  ASSERT_TRUE(win32::WriteRegistryValue(HKEY_CURRENT_USER, path, std::uint32_t{1}));
  // size goes in as the room in data and comes back as the number of bytes stored.
  DWORD type = 0, data = 0, size = sizeof data;
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, kTestRoot, L"RememberPassword", RRF_RT_ANY, &type,
                         &data, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(data, 1u);
  EXPECT_EQ(win32::ReadRegistryText(HKEY_CURRENT_USER, path), "");
}

TEST_F(RegistryTest, WriteOverwritesAndStopsAtTheFirstNul) {
  const Text path = kTestPath + "\\Value";
  ASSERT_TRUE(win32::WriteRegistryValue(HKEY_CURRENT_USER, path, Text("first, longer")));
  // The explicit length carries the inner NUL into the Text. Three characters are then stored,
  // "a", "b" and the NUL, with nothing left of the longer first value.
  ASSERT_TRUE(win32::WriteRegistryValue(HKEY_CURRENT_USER, path, Text("ab\0cd", 5)));
  EXPECT_EQ(ReadRaw(kTestRoot, L"Value").data, std::wstring(L"ab", 3));
}

TEST_F(RegistryTest, WriteFailsWhenTheKeyCantBeCreated) {
  // A number that is no open key, so both the text and the integer overload fail at creating the
  // key.
  const HKEY noHive = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x7654321));
  EXPECT_FALSE(win32::WriteRegistryValue(noHive, "Software\\Value", Text("x")));
  EXPECT_FALSE(win32::WriteRegistryValue(noHive, "Software\\Value", std::uint32_t{1}));
}

TEST_F(RegistryTest, ReadsExpandableStringsAsStored) {
  StoreString(L"SteamPath", REG_EXPAND_SZ, L"%ProgramFiles%\\Steam", true);
  EXPECT_EQ(win32::ReadRegistryText(HKEY_CURRENT_USER, kTestPath + "\\SteamPath"),
            "%ProgramFiles%\\Steam");
}

// The first read uses a buffer of 1,024 bytes: values on both sides of it, and one far past it.
TEST_F(RegistryTest, ReadsValuesOfAnyLengthWhole) {
  // With the NUL, 511 characters take exactly 1,024 bytes, 512 take 1,026 and 5,000 take 10,002.
  for (const std::size_t characters : {511u, 512u, 5000u}) {
    std::wstring wide;
    Text expected;
    for (std::size_t i = 0; i < characters; ++i) {
      // Every seventh character is one UTF-16 unit but two bytes in code page 936, so the two
      // lengths differ: 512 characters hold 74 of them and give a Text of 586 bytes. A size
      // carried over from one form to the other would show.
      wide += (i % 7 == 0) ? L'\u4E2D' : static_cast<wchar_t>(L'a' + i % 26);
      expected +=
          (i % 7 == 0) ? std::string("\xD6\xD0") : std::string(1, static_cast<char>('a' + i % 26));
    }
    StoreString(L"Long", REG_SZ, wide, true);
    EXPECT_EQ(win32::ReadRegistryText(HKEY_CURRENT_USER, kTestPath + "\\Long"), expected)
        << characters;
  }
}

TEST_F(RegistryTest, ReadsNoFurtherThanTheStoredSize) {
  StoreString(L"NoNul", REG_SZ, L"C:\\Steam", false);
  EXPECT_EQ(win32::ReadRegistryText(HKEY_CURRENT_USER, kTestPath + "\\NoNul"), "C:\\Steam");

  std::wstring big(700, L'x');  // over the first buffer and without a NUL
  StoreString(L"BigNoNul", REG_SZ, big, false);
  EXPECT_EQ(win32::ReadRegistryText(HKEY_CURRENT_USER, kTestPath + "\\BigNoNul"), Text(700, 'x'));

  // Five bytes hold two whole UTF-16 units, "a" and "b"; the single byte of "c" is dropped.
  const char oddBytes[] = {'a', 0, 'b', 0, 'c'};  // half a character at the end
  StoreRaw(L"Odd", REG_SZ, oddBytes, sizeof oddBytes);
  EXPECT_EQ(win32::ReadRegistryText(HKEY_CURRENT_USER, kTestPath + "\\Odd"), "ab");

  // Here the stored size covers all five characters and a NUL, yet the text ends at the inner NUL.
  StoreString(L"Inner", REG_SZ, std::wstring(L"ab\0cd", 5), true);
  EXPECT_EQ(win32::ReadRegistryText(HKEY_CURRENT_USER, kTestPath + "\\Inner"), "ab");
}

// A folder name with characters code page 936 lacks: whole in UTF-16, "?" for each as a Text.
TEST_F(RegistryTest, ReadsAValueAsUtf16WithEveryCharacterAsStored) {
  StoreString(L"SteamPath", REG_SZ, L"C:\\\uC2A4\uD300\u6E38", true);
  EXPECT_EQ(win32::ReadRegistryWide(HKEY_CURRENT_USER, kTestPath + "\\SteamPath"),
            L"C:\\\uC2A4\uD300\u6E38");
  // The last character does exist in code page 936, as D3 CE, so only the two Hangul syllables
  // turn into "?".
  EXPECT_EQ(win32::ReadRegistryText(HKEY_CURRENT_USER, kTestPath + "\\SteamPath"),
            "C:\\??\xD3\xCE");
}

TEST_F(RegistryTest, GivesEmptyTextWhenNothingUsableIsStored) {
  // The size 4 includes the literal's NUL, so the data would look like a finished string if the
  // type were ignored.
  StoreRaw(L"Binary", REG_BINARY, "abc", 4);
  // The literal's implicit NUL follows the written one, which gives the double NUL that ends a
  // REG_MULTI_SZ list.
  const wchar_t multi[] = L"a\0b\0";
  StoreRaw(L"Multi", REG_MULTI_SZ, multi, sizeof multi);
  StoreString(L"Empty", REG_SZ, L"", true);

  const Text cases[] = {
      kTestPath + "\\Binary",
      kTestPath + "\\Multi",
      kTestPath + "\\Empty",
      kTestPath + "\\Missing",
      kTestPath + "\\no such key\\Value",
      "",
  };
  for (const Text& path : cases)
    EXPECT_EQ(win32::ReadRegistryText(HKEY_CURRENT_USER, path), "") << path;
}

}  // namespace
