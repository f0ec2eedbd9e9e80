// The vtable slots that the type library gives each function of the dual interfaces, for a library of
// each pointer size: early-bound clients (VB, C++ through #import) call the slot they read there, so a
// wrong offset sends every call to another function. The writer in this folder writes both libraries;
// they are read back here, where the loader gives offsets in this process's pointer size. Each library,
// and the one embedded in this build's server, must also be the one described in DESCRIPTIONS
// (typelib_win32.txt, typelib_win64.txt), whatever machine and Wine prefix wrote it.
//   typelib_slots WRITER.exe DESCRIPTIONS [SERVER.dll]
#include <windows.h>
#include <oleauto.h>
#include <process.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "com/typelib_description.h"

namespace {

int failures = 0;

void fail(const std::string& what) {
  std::printf("FAIL: %s\n", what.c_str());
  ++failures;
}

std::string narrow(BSTR s) {
  std::string out;
  for (UINT i = 0; s && i < SysStringLen(s); ++i) out += static_cast<char>(s[i] < 128 ? s[i] : '?');
  return out;
}

// Every coclass's default interface, in its vtable view: function i sits after IDispatch's seven.
int checkSlots(const wchar_t* path, const char* label, unsigned pointerSize) {
  ITypeLib* lib = nullptr;
  if (FAILED(LoadTypeLibEx(path, REGKIND_NONE, &lib))) {
    fail(std::string(label) + ": the library does not load");
    return 0;
  }
  int checked = 0;
  for (UINT t = 0; t < lib->GetTypeInfoCount(); ++t) {
    TYPEKIND kind;
    if (FAILED(lib->GetTypeInfoType(t, &kind)) || kind != TKIND_COCLASS) continue;
    ITypeInfo* cls = nullptr;
    ITypeInfo* iface = nullptr;
    HREFTYPE h = 0;
    lib->GetTypeInfo(t, &cls);
    if (FAILED(cls->GetRefTypeOfImplType(0, &h)) || FAILED(cls->GetRefTypeInfo(h, &iface))) {
      fail(std::string(label) + ": a class without its interface");
      cls->Release();
      continue;
    }
    ITypeInfo* vtable = nullptr;
    if (SUCCEEDED(iface->GetRefTypeOfImplType(static_cast<UINT>(-1), &h)) && SUCCEEDED(iface->GetRefTypeInfo(h, &vtable))) {
      iface->Release();
      iface = vtable;
    }
    TYPEATTR* ia = nullptr;
    iface->GetTypeAttr(&ia);
    if (ia->typekind != TKIND_INTERFACE) fail(std::string(label) + ": no vtable view of a dual interface");
    for (UINT i = 0; i < ia->cFuncs; ++i) {
      FUNCDESC* fd = nullptr;
      if (FAILED(iface->GetFuncDesc(i, &fd))) {
        fail(std::string(label) + ": a function that cannot be read");
        continue;
      }
      const auto want = static_cast<SHORT>((7 + i) * sizeof(void*));
      if (fd->oVft != want) {
        BSTR name = nullptr;
        iface->GetDocumentation(fd->memid, &name, nullptr, nullptr, nullptr);
        char line[64];
        std::snprintf(line, sizeof line, " at offset %d, not %d", fd->oVft, want);
        fail(std::string(label) + ": " + narrow(name) + line);
        SysFreeString(name);
      }
      ++checked;
      iface->ReleaseFuncDesc(fd);
    }
    // The whole vtable, which the loader counts the dispatch view's functions from; read as stored, in
    // the library's pointer size.
    const auto wantSize = static_cast<WORD>((7 + ia->cFuncs) * pointerSize);
    if (ia->cbSizeVft != wantSize) {
      char line[96];
      std::snprintf(line, sizeof line, ": a vtable of %u bytes for %u functions, not %u", ia->cbSizeVft, ia->cFuncs, wantSize);
      fail(std::string(label) + line);
    }
    iface->ReleaseTypeAttr(ia);
    iface->Release();
    cls->Release();
  }
  lib->Release();
  return checked;
}

// An argument or a path made of one, as the platform passes them: in the ANSI code page.
std::wstring wide(const std::string& s) {
  const int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
  std::wstring w(static_cast<size_t>(n > 0 ? n : 1), L'\0');
  MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, w.data(), n);
  w.resize(w.size() - 1);
  return w;
}

// The library in PATH (a .tlb, or a server's resource) against the description of its platform.
void checkDescription(const std::string& path, const std::string& descriptions, const char* syskind) {
  try {
    const auto expected = MorielCommuns14::com::readTypeLibraryDescription(wide(descriptions + "/typelib_" + syskind + ".txt"));
    const auto actual = MorielCommuns14::com::describeTypeLibraryFile(wide(path));
    const std::string difference = MorielCommuns14::com::compareTypeLibraryDescriptions(expected, actual);
    if (!difference.empty()) fail(path + " (" + syskind + ") is not the library described: " + difference);
    else std::printf("%s: the %s library described, %zu lines\n", path.c_str(), syskind, expected.size());
  } catch (const std::exception& e) {
    fail(path + ": " + e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fputs("usage: typelib_slots WRITER.exe DESCRIPTIONS [SERVER.dll]\n", stderr);
    return 2;
  }
  if (FAILED(CoInitialize(nullptr))) return 2;
  const struct {
    const char* syskind;
    const char* file;
    const wchar_t* wide;
    unsigned pointerSize;
  } libraries[] = {{"win32", "slots32.tlb", L"slots32.tlb", 4}, {"win64", "slots64.tlb", L"slots64.tlb", 8}};
  for (const auto& l : libraries) {
    DeleteFileA(l.file);
    const intptr_t rc = _spawnl(_P_WAIT, argv[1], argv[1], l.file, l.syskind, nullptr);
    if (rc != 0) {
      fail(std::string("the writer exited with ") + std::to_string(rc) + " for " + l.syskind);
      continue;
    }
    const int checked = checkSlots(l.wide, l.syskind, l.pointerSize);
    if (checked == 0) fail(std::string(l.syskind) + ": no function checked");
    std::printf("%s: %d functions checked\n", l.syskind, checked);
    checkDescription(l.file, argv[2], l.syskind);
  }
  if (argc == 4) checkDescription(argv[3], argv[2], sizeof(void*) == 8 ? "win64" : "win32");
  CoUninitialize();
  return failures == 0 ? 0 : 1;
}
