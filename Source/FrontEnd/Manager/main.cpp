#include <cstdio>

int main(int argc, char** argv)
{
    std::printf("Manager: the trading windows are not built yet; nothing to show.\n");
    return 0;
}
