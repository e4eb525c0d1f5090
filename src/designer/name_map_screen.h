// "Name Your New Map": the first step of "Create New Map" in the designer menu.
#pragma once

// OK sets the level's name; every way out turns the whole field to grass.
void name_map_screen();
