/*
 * The component registry, kept as text files under the XDG data folders, and the few
 * helpers a component library needs to enter itself there. Exported by libcomrt with C
 * linkage, like Component.h.
 *
 * Where the entries live:
 * - lookups read "<folder>/zorvik/components.reg" in the user's data folder
 *   ($XDG_DATA_HOME, or ~/.local/share) first, then in every folder of $XDG_DATA_DIRS
 *   (default /usr/local/share:/usr/share), the system-wide entries;
 * - writes go to the folder given by the caller; a null folder means the one named by
 *   the environment variable ZORVIK_COMPONENT_DATA_DIR when it is set (the registration
 *   tool comreg sets it, so a library's DllRegisterServer can write into a system-wide
 *   folder for an installer), else the user's data folder.
 *
 * The file is UTF-8 text: sections "[Class {GUID}]", "[Interface {GUID}]",
 * "[TypeLib {GUID} 7.5]" with "Name = value" lines below each; lines starting with "#"
 * are comments. A write replaces or adds whole sections, keeps every other line of the
 * file as it was, ends its own lines as the file's first line ends (CR LF or LF), and
 * replaces the file atomically.
 */
#ifndef ZORVIK_COMREGISTRY_H
#define ZORVIK_COMREGISTRY_H

#include "Component.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The environment variable that redirects writes with a null folder. */
#define COM_REGISTRY_DATA_DIR_VARIABLE "ZORVIK_COMPONENT_DATA_DIR"

/* "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" and its terminating zero: 39 bytes. */
#define COM_GUID_TEXT_SIZE 39
COMRT_API void ComGuidToText(const ComGuid* guid, char text[COM_GUID_TEXT_SIZE]);
/* COM_S_OK, or COM_E_INVALIDARG when `text` is not a GUID in that form (either case). */
COMRT_API ComStatus ComGuidFromText(const char* text, ComGuid* guid);

typedef struct ComRegistryValue {
    const char* name;  /* UTF-8, no "=", no line breaks, not empty */
    const char* value; /* UTF-8, no line breaks */
} ComRegistryValue;

typedef struct ComRegistryEntry {
    const char* key; /* the section's name without brackets, e.g. "Class {GUID}" */
    const ComRegistryValue* values;
    uint32_t count;
} ComRegistryEntry;

/* Adds the sections, or replaces sections of the same key, in one atomic write of the
   registry file of `dataFolder` (see above for null). On failure nothing is changed and
   this thread's error record says why. */
COMRT_API ComStatus ComRegistryWrite(const char* dataFolder, const ComRegistryEntry* entries,
                                     uint32_t count);
/* Removes the sections with these keys in one atomic write; keys not present are fine. */
COMRT_API ComStatus ComRegistryRemove(const char* dataFolder, const char* const* keys,
                                      uint32_t count);
/* Calls `each` with the key of every section of the registry file of `dataFolder` (see
   above for null), UTF-8, in the file's order, as lookups read them. COM_S_OK when the file
   was read (a missing file has no sections); COM_E_FAIL when it cannot be read, and this
   thread's error record says why. */
typedef void (*ComRegistryKeyFunction)(const char* key, void* context);
COMRT_API ComStatus ComRegistryListKeys(const char* dataFolder, ComRegistryKeyFunction each,
                                        void* context);
/* The library registered for the class: COM_S_OK and the path (the caller frees it), or
   COM_S_FALSE and null when no registry names the class. */
COMRT_API ComStatus ComRegistryFindLibrary(const ComGuid* clsid, ComString* libraryPath);

#ifdef __cplusplus
}
#endif

#endif
