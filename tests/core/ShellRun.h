#pragma once
// Runs a shell command and collects its standard output and exit status.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct ShellRun {
    int status = -1;
    std::string out;
};

inline ShellRun runShell(const std::string& command)
{
    ShellRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}
