#pragma once

// Makes the string grid readable by assistive technology: the grid is a list whose
// items are its cells, each named by its text.
void installGridAccessibility();
