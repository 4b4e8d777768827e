// Reads gaugehost's JSON reports for the gallery. Every field the report uses is taken here
// and nowhere else, so that a change in the shape of gaugehost's output is an edit of this
// file alone. Boxes come out as { x, y, width, height } in drawn pixels; help ids, key
// events, mouse flags and resource ids as numbers.

const number = (value) => Number(value);

// A help id, key event, mouse flag set or resource id as the report writes it.
export const hex = (n) => `0x${n.toString(16)}`;

// A single gauge's run is a panel of that one gauge at (0, 0).
const onlyGaugeOf = (report) => report.gauges[0];

// The gauge a run drew: { name, width, height } in drawn pixels.
export const gaugeOf = (report) => {
  const { gauge, box_panel_px: box } = onlyGaugeOf(report);
  return { name: gauge, width: box.width, height: box.height };
};

// A tree of areas nested by their parents, in list order.
const listed = (areas) => areas.flatMap((area) => [area, ...listed(area.children ?? [])]);

// The installed mouse areas, in list order, boxes in drawn pixels.
export const mouseAreasOf = (report) =>
  listed(onlyGaugeOf(report).mouse_areas).map((area) => ({
    kind: area.kind,
    box: area.box_drawn_px,
    helpId: number(area.help_id),
    mouseFlags: number(area.mouse_flags),
    keyEvent: number(area.key_event),
    callsMouseFunction: area.mouse_function,
  }));

// What the host shows at the hover point: { helpId, cursor, cursorName }.
export const hoverOf = (report) => ({
  helpId: number(report.hover.help_id),
  cursor: report.hover.cursor,
  cursorName: report.hover.cursor_name,
});

// The key events the run sent: [{ event, value }].
export const keyEventsOf = (report) => report.key_events.map((k) => ({ event: number(k.event), value: k.value }));

// The words the report labels each binary fact of a module file with, by gaugehost's name.
const factLabels = {
  size_bytes: 'size in bytes',
  export_directory_name: 'export directory name',
  exports: 'exported names',
  imports: 'imports',
  library: 'library',
  functions: 'functions',
  resources: 'resources',
  type: 'type',
  id: 'resource id',
  name: 'resource name',
  language: 'language',
  width: 'width in pixels',
  height: 'height in pixels',
  bits_per_pixel: 'bits per pixel',
};
export const resourceIdLabel = factLabels.id;

// Records of facts become Maps from label to value, the same all the way down.
function labelled(fact) {
  if (Array.isArray(fact)) return fact.map(labelled);
  if (!fact || typeof fact !== 'object') return fact;
  return new Map(
    Object.entries(fact).map(([name, value]) => {
      const label = factLabels[name];
      if (!label) throw new Error(`gaugehost reports a file fact "${name}" that gallery/gaugehost-json.mjs has no label for`);
      return [label, name === 'id' && value !== null ? number(value) : labelled(value)];
    }),
  );
}

// The binary facts of a module file (from --dump --json), labelled in words.
export const fileFactsOf = (dump) => labelled(dump.file);

// The size of a composed panel window: { width, height } in panel pixels.
export const panelSizeOf = (report) => report.panel.size_panel_px;

// The key events of a scenario's run, in time order: [{ frame, seconds, event, value,
// effect }], the effect in the simulated aircraft's words.
export const timelineEventsOf = (report) =>
  report.timeline.key_events.map((k) => ({
    frame: k.frame,
    seconds: k.seconds,
    event: number(k.key_event.event),
    value: k.key_event.value,
    effect: k.effect,
  }));
