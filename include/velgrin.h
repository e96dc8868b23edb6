/* Velgrin: converts a PPDX neutral file into input for the Corvane simulator. */
#ifndef VELGRIN_H
#define VELGRIN_H

#if defined(_WIN32)
#  if defined(VELGRIN_BUILDING)
#    define VELGRIN_API __declspec(dllexport)
#  elif defined(VELGRIN_STATIC) /* linked in from the static library */
#    define VELGRIN_API
#  else
#    define VELGRIN_API __declspec(dllimport)
#  endif
#elif defined(__GNUC__)
#  define VELGRIN_API __attribute__((visibility("default")))
#else
#  define VELGRIN_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Converts one PPDX file.
 *   input   path of the PPDX file to read
 *   output  path of the file to create or overwrite
 *   mode    0: input-language file, 1: backup-format file; any other value
 *           reads and checks the input without writing anything
 * Returns 0 on success, -1 when the input cannot be read, a line is too long,
 * the output names the input file or cannot be written. Every problem is
 * logged to IKERROR.LOG in the current directory. Calls from several threads
 * run one after the other; a call from inside a call on the same thread
 * returns -1 at once. */
VELGRIN_API int Velgrin(const char* input, const char* output, int mode);

#ifdef __cplusplus
}
#endif

#endif
