#pragma once
// The name stamp library. C linkage; strings are NUL-terminated single-byte text.
#ifdef __cplusplus
extern "C" {
#endif

#define VORNCOMM_API __attribute__((visibility("default")))

// The library's exit routine: does nothing else and answers 1.
VORNCOMM_API int WEP(short exit_code);
// Writes two characters per source character and a NUL: destination needs 2 * strlen + 1.
VORNCOMM_API void ENCRYPTSTRING(char* destination, const char* source);
// Writes one character per pair of source characters and a NUL; an odd last character is
// ignored.
VORNCOMM_API void DECRYPTSTRING(char* destination, const char* source);
// 0 when the CHECKSUM stamp of the environment file at path (a DOS path) names that file;
// 1 when it does not, after a message captioned caption has been shown.
VORNCOMM_API short ISVALIDKORFILE(const char* caption, const char* path);

// Not exported by the library: a program that hosts it may define this function (and export
// it) to show the library's messages itself (an information beep and box); the library looks
// it up at call time. Without it
// the texts go to standard error with their caption.
typedef void (*VornCommMessageHookFn)(const char* text, const char* caption);
#define VORNCOMM_MESSAGE_HOOK_SYMBOL "VornCommMessageHook"

#ifdef __cplusplus
}
#endif
