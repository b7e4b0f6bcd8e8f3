#include <cstdio>

int main() {
    std::puts("Varnix: the screens are not built yet.");
    return 0;
}
