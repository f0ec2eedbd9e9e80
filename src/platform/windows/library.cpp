// Shared libraries through the Windows loader.
#include "platform/platform.h"
#include "platform/windows/wide.h"

namespace MorielCommuns14::platform {

Library openLibrary(const std::string& pathOrName, LibraryError& error) {
  const std::wstring name = win::widen(pathOrName);
  // A path is loaded with its own folder searched for its dependencies, as a program's folder would be.
  const bool isPath = pathOrName.find_first_of("\\/") != std::string::npos;
  HMODULE h = isPath ? ::LoadLibraryExW(name.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH) : ::LoadLibraryW(name.c_str());
  if (h != nullptr) return reinterpret_cast<Library>(h);
  const DWORD code = ::GetLastError();
  error.text = pathOrName + ": " + win::messageOf(code);
  // "Module not found" also stands for a dependency missing: the library itself is there when the
  // same search finds its file.
  bool there = false;
  if (code == ERROR_MOD_NOT_FOUND) {
    if (isPath) {
      there = ::GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
    } else {
      wchar_t found[MAX_PATH];
      there = ::SearchPathW(nullptr, name.c_str(), nullptr, MAX_PATH, found, nullptr) != 0;
    }
  }
  error.notFound = (code == ERROR_MOD_NOT_FOUND || code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) && !there;
  return nullptr;
}

void* findSymbol(Library library, const char* name) {
  if (library == nullptr) return nullptr;
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(library), name));
}

void closeLibrary(Library library) {
  if (library != nullptr) ::FreeLibrary(static_cast<HMODULE>(library));
}

std::string modulePath(const void* address) {
  HMODULE module = nullptr;
  if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module)) {
    return {};
  }
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      return win::narrowUtf8(path);
    }
    path.resize(path.size() * 2);  // cut short: a longer path than MAX_PATH
  }
}

std::string sharedLibraryFileName(std::string_view stem) { return std::string(stem) + ".dll"; }

std::string_view pathSeparators() { return "\\/"; }

std::string_view typeLibraryPlatform() { return sizeof(void*) == 8 ? "win64" : "win32"; }

}  // namespace MorielCommuns14::platform
