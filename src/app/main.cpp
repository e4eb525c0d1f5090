// The executable: everything else lives in the game library.
#include "app/startup.h"

int main()
{
    return game_main();
}
