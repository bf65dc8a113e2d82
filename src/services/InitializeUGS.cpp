#include "services/InitializeUGS.h"

#include "platform/services/AnalyticsService.h"

REGISTER_COMPONENT(InitializeUGS);

void InitializeUGS::Reflect(TypeBuilder<InitializeUGS>& t) { t.field("environment", &InitializeUGS::environment); }

void InitializeUGS::Start() {
    Analytics::Options options;
    options.environment = environment;
    // The game runs on without the service: a failed start is not reported.
    Analytics::Initialize(options, [](const std::string&) {});
}
