#pragma once

// The vector library's core initialisation, called once whenever a processor is created.
// The plug-in uses nothing else of that library, and on this platform there is nothing to
// initialise: the call stays so that construction keeps its order on every platform.
int ippInit();
