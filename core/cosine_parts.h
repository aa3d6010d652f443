#pragma once

// Cosine's two ways, for core/ and the checks of the cosine. The fast one
// answers false when its error bound cannot decide the rounding, or for
// |x| >= 4096, infinities and NaNs; Cosine then takes the quad-precision
// cosine rounded to double.
bool FastCosine(double x, double& cosine);
double QuadCosine(double x);

// Which fast path Cosine takes: "fma" or "plain".
const char* CosinePath();

// Makes Cosine take the plain path from now on, for the checks of that path
// on a processor with FMA, where the program itself never takes it.
void UsePlainCosine();
