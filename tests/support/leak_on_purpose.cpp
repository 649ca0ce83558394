// Leaks on purpose. The sanitizer suite runs it and expects LeakSanitizer's
// report: proof that leak detection is on there, as root and unprivileged.

#include <cstdlib>

void* volatile g_kept = nullptr;

int main()
{
    g_kept = std::malloc(64);
    g_kept = nullptr;
    return 0;
}
