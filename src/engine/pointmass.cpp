#include "engine/pointmass.h"

namespace engine {

PointMassResult SolvePointMass(const PointMassInputs&) {
    PointMassResult r;
    r.status = PointMassStatus::NotFinite; // not yet computed
    return r;
}

std::string PointMassMessage(const PointMassResult&, bool) { return {}; }

double CrosswindToRightMs(const Wind&) { return 0; }
double SiacciDriftInch(double, double, double, const Wind&) { return 0; }
double CorrectionMoa(double, double) { return 0; }
double CorrectionMil(double, double) { return 0; }
double DragCoefficient(DragModel, double) { return 0; }
double AirDensityKgM3(double, double, double) { return 0; }
double SpeedOfSoundMs(double) { return 0; }
double StandardPressureHpa(double) { return 0; }

} // namespace engine
