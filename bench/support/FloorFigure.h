#pragma once
// A figure printed beside its floor: the least the same work costs when done by the layer
// beneath (the bare library call, the clip's own frame interval), measured in the same run.
// On a loaded machine both move together, so the ratio holds where the figure alone does not.
//
//     append a row                     41.20 us   floor   35.10 us   x 1.17
void PrintBesideFloor(const char* what, double figure, double floor, const char* unit);
