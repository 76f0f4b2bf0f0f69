#pragma once
// A library opened when it is first needed instead of linked, for the few that most runs never call (libcurl,
// libcrypto): a linked library and all it needs are mapped and relocated before main in every run. Opened
// libraries stay open until the process ends; they keep global state of their own.
//   Open      by soname; a closed value when the library cannot be loaded (one log line naming who wanted it)
//   Resolve   one entry point into a typed function pointer; false when it is missing (one log line)

#include <string>

namespace engine {

class SharedLibrary {
public:
    [[nodiscard]] static SharedLibrary Open(const std::string& soname, const std::string& subsystem);
    [[nodiscard]] bool isOpen() const { return handle_ != nullptr; }

    template <typename Fn>
    bool Resolve(const char* name, Fn& slot) const {  // slot is nullptr when it returns false
        slot = reinterpret_cast<Fn>(Symbol(name));
        return slot != nullptr;
    }

private:
    [[nodiscard]] void* Symbol(const char* name) const;

    void* handle_ = nullptr;  // never closed: see the top
    std::string soname_;
    std::string subsystem_;  // prefix of the log lines
};

}  // namespace engine
