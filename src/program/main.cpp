// The executable: everything else lives in the game library.
#include "program/startup.h"

int main()
{
    return game_main();
}
