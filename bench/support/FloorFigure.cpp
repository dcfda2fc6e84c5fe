/*
 * Prints one aligned row with a figure, its floor and their ratio, flushing so each row appears at
 * once.
 */
#include "FloorFigure.h"

#include <cstdio>

void PrintBesideFloor(const char* what, double figure, double floor, const char* unit)
{
    std::printf("   %-44s %10.2f %-3s  floor %10.2f %-3s  ", what, figure, unit, floor, unit);
    if (floor > 0)
        std::printf("x %.2f\n", figure / floor);
    else
        std::printf("(no floor)\n");
    std::fflush(stdout);
}
