// Where the game reads its data and keeps a player's files: a build tree or an install.
#include "app/places.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/kit.h"

namespace {

bool is_dir(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_file(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool holds_data(const std::string& folder) {
    return is_dir(folder + "/data") || is_file(folder + "/data.arc");
}

// The folder part of a path ("/a/b/c" -> "/a/b", "/c" -> "/").
std::string parent(const std::string& p) {
    const size_t slash = p.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : p.substr(0, slash);
}

std::string own_executable() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof buf - 1)) return "";
    buf[n] = '\0';
    return buf;
}

// HOME as the environment gives it, else the account's home folder.
const char* home_folder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    const passwd* pw = getpwuid(getuid());
    return pw != nullptr ? pw->pw_dir : nullptr;
}

}  // namespace

std::string install_data_root(const std::string& exe_path) {
    if (exe_path.empty() || exe_path[0] != '/') return "";
    const std::string bin = parent(exe_path);
    if (holds_data(bin)) return "";  // the data stands beside the program: a build tree
    const std::string prefix = parent(bin);
    const std::string root = (prefix == "/" ? "" : prefix) + "/share/tidegate";
    return holds_data(root) ? root : "";
}

std::string user_data_dir(const char* xdg, const char* home) {
    // Only an absolute XDG_DATA_HOME counts; a relative one is ignored.
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/tidegate";
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/tidegate";
    return "";
}

bool make_folders(const std::string& folder) {
    if (folder.empty()) return false;
    if (is_dir(folder)) return true;
    const std::string up = parent(folder);
    if (up != folder && !make_folders(up)) return false;
    return mkdir(folder.c_str(), 0700) == 0 || (errno == EEXIST && is_dir(folder));
}

bool places_enter(places_t& out) {
    out = places_t{};
    out.data_root = install_data_root(own_executable());
    if (out.data_root.empty()) {
        kit_set_data_root(nullptr);  // a build tree: everything in the working directory
        return true;
    }
    out.installed = true;
    out.user_dir = user_data_dir(std::getenv("XDG_DATA_HOME"), home_folder());
    if (out.user_dir.empty()) {
        std::fprintf(stderr,
                     "tidegate: no folder for your records: neither XDG_DATA_HOME nor HOME is "
                     "an absolute path\n");
        return false;
    }
    if (!make_folders(out.user_dir) || chdir(out.user_dir.c_str()) != 0) {
        std::fprintf(stderr, "tidegate: cannot make or enter %s for your records: %s\n",
                     out.user_dir.c_str(), std::strerror(errno));
        return false;
    }
    kit_set_data_root(out.data_root.c_str());
    return true;
}
