// A file built into the library as it is: SSCE_EMBED_FILE(name, path) defines name_begin and name_end in
// read-only data. The section and symbol spelling are the object format's: ELF hides the symbols and
// returns to the previous section; PE (Windows) has .rdata, no symbol visibility, and on 32-bit x86 C
// names carry a leading underscore. A NUL follows the file, which is not part of it.
#pragma once

#define SSCE_ASM_STR2(x) #x
#define SSCE_ASM_STR(x) SSCE_ASM_STR2(x)
#define SSCE_ASM_SYM(name) SSCE_ASM_STR(__USER_LABEL_PREFIX__) #name
#if defined(_WIN32)
#define SSCE_ASM_OPEN(name) ".section .rdata,\"dr\"\n"
#define SSCE_ASM_CLOSE ".text\n"
#else
#define SSCE_ASM_OPEN(name) ".section .rodata\n.hidden " #name "_begin\n.hidden " #name "_end\n"
#define SSCE_ASM_CLOSE ".previous\n"
#endif
#define SSCE_EMBED_FILE(name, path)                          \
  __asm__(SSCE_ASM_OPEN(name) ".balign 8\n"                  \
          SSCE_ASM_SYM(name##_begin) ":\n"                   \
          ".incbin \"" path "\"\n"                           \
          SSCE_ASM_SYM(name##_end) ":\n"                     \
          ".byte 0\n" SSCE_ASM_CLOSE);                       \
  extern "C" const char name##_begin[];                      \
  extern "C" const char name##_end[]
