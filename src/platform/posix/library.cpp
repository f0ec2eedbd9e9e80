// Shared libraries through the dynamic loader.
#include <dlfcn.h>

#include "platform/platform.h"

namespace MorielCommuns14::platform {

Library openLibrary(const std::string& pathOrName, LibraryError& error) {
  if (void* h = ::dlopen(pathOrName.c_str(), RTLD_NOW | RTLD_LOCAL)) return h;
  const char* why = ::dlerror();
  error.text = why != nullptr ? why : pathOrName + ": cannot be loaded";
  // The loader words a search that found nothing as "<name>: cannot open shared object file"; the same
  // words about another name are a dependency missing, which means the library itself was there.
  const std::string notFound = pathOrName + ": cannot open shared object file";
  error.notFound = error.text.compare(0, notFound.size(), notFound) == 0;
  return nullptr;
}

void* findSymbol(Library library, const char* name) { return library != nullptr ? ::dlsym(library, name) : nullptr; }

void closeLibrary(Library library) {
  if (library != nullptr) ::dlclose(library);
}

std::string modulePath(const void* address) {
  Dl_info info{};
  if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
  return info.dli_fname;
}

std::string sharedLibraryFileName(std::string_view stem) { return "lib" + std::string(stem) + ".so"; }

std::string_view pathSeparators() { return "/"; }

std::string_view typeLibraryPlatform() { return "linux64"; }

}  // namespace MorielCommuns14::platform
