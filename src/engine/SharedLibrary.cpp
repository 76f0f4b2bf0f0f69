/*
 * Loads a shared library at run time and looks up its entry points. A failure is logged under the
 * name of the subsystem that asked and comes back as a null handle or pointer.
 */
#include "engine/SharedLibrary.h"

#include "engine/Debug.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary SharedLibrary::Open(const std::string& soname, const std::string& subsystem) {
    SharedLibrary library;
    library.soname_ = soname;
    library.subsystem_ = subsystem;
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL keeps
    // the library's symbols from resolving references in others.
    library.handle_ = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library.handle_ == nullptr) {
        const char* why = dlerror();
        std::string line = subsystem;
        line.append(": ").append(soname).append(" could not be loaded (").append(why != nullptr ? why : "no reason");
        Debug::LogError(line.append("), going without it"));
    }
    return library;
}

void* SharedLibrary::Symbol(const char* name) const {
    if (handle_ == nullptr) return nullptr;
    void* symbol = dlsym(handle_, name);
    if (symbol == nullptr) {
        std::string line = subsystem_;
        line.append(": ").append(soname_).append(" has no ").append(name).append(", going without it");
        Debug::LogError(line);
    }
    return symbol;
}

}  // namespace engine
