// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace stagecalc {

// Binary NRTL as simulators' databanks give it, component 1 the one whose mole
// fraction x is: τ12 = a12 + b12 / T, τ21 = a21 + b21 / T (T in K, b in K),
// G12 = exp(−α·τ12), G21 = exp(−α·τ21).
struct NrtlParameters {
  double a12 = 0;
  double a21 = 0;
  double b12 = 0;  // K
  double b21 = 0;  // K
  double alpha = 0.3;
};

struct ActivityCoefficients {
  double gamma1 = 1;
  double gamma2 = 1;
};

// γ1 and γ2 of the liquid x1 (0 <= x1 <= 1) at T:
//   ln γ1 = x2² [τ21 (G21 / (x1 + x2 G21))² + τ12 G12 / (x2 + x1 G12)²]
//   ln γ2 = x1² [τ12 (G12 / (x2 + x1 G12))² + τ21 G21 / (x1 + x2 G21)²]
// Not finite for parameters that overflow the exponentials; the caller checks.
ActivityCoefficients NrtlActivity(const NrtlParameters& p, double x1, double kelvin);

// γ1 and γ2 with their temperature slopes d ln γ / dT (1/K) at fixed x1: a
// bubble point's Newton step needs them, since with γ held fixed its slope can be
// half the true one (or of the wrong sign) for a strongly non-ideal liquid.
struct ActivityWithSlope {
  ActivityCoefficients gammas;
  double dLnGamma1 = 0;
  double dLnGamma2 = 0;
};
ActivityWithSlope NrtlActivityWithSlope(const NrtlParameters& p, double x1, double kelvin);

// ln γ1 and ln γ2 as above, without the round trip through exp for callers that
// work in logarithms (activities, the Gibbs energy of mixing).
struct LnActivityCoefficients {
  double ln1 = 0;
  double ln2 = 0;
};
LnActivityCoefficients NrtlLnActivity(const NrtlParameters& p, double x1, double kelvin);

// d ln(γ1·x1) / dx1 at fixed T, 0 < x1 < 1: positive wherever one liquid phase
// is stable; zero or negative where the liquid splits in two.
double NrtlActivitySlope(const NrtlParameters& p, double x1, double kelvin);

}  // namespace stagecalc
