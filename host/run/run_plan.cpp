#include "run/run_plan.h"

#include "draw/png.h"

namespace panelhost {

void run(Session& session, const RunPlan& plan, RunObserver& observer) {
    session.set_tokens(plan.tokens);
    if (plan.electrics_failed) session.fail(FailureSystem::panel_electrics);
    session.set_night(plan.night);
    session.install();
    for (int i = 0; i < plan.frames; ++i) session.frame();
    for (const MouseStep& step : plan.mouse_steps) {
        observer.acted(step, step.kind == MouseStep::click ? session.click(step.point) : session.drag(step.point));
    }
    if (plan.hover) observer.hovered(*plan.hover, session.hover(*plan.hover));
    const Pixels& picture = session.compose();
    if (plan.png_path) write_png(*plan.png_path, picture);
    observer.composed(session);
    session.kill();
    observer.unloaded(session.unload());
}

}  // namespace panelhost
