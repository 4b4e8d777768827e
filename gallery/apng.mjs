// Reads the animation chunks of an animated PNG file: how many frames its acTL chunk
// announces and how long each frame's fcTL chunk shows it. Nothing is decompressed.

const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// { frames, delays: [seconds] }, or null for a PNG without animation.
export function animationOf(bytes) {
  if (!bytes.subarray(0, 8).equals(signature)) throw new Error('not a PNG file');
  let frames = null;
  const delays = [];
  for (let at = 8; at + 12 <= bytes.length; ) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'acTL') frames = data.readUInt32BE(0);
    // Sequence, width, height, x, y (four bytes each), then the delay's numerator and
    // denominator; a denominator of 0 means hundredths of a second.
    if (type === 'fcTL') delays.push(data.readUInt16BE(20) / (data.readUInt16BE(22) || 100));
    at += 12 + length;
  }
  return frames === null ? null : { frames, delays };
}
