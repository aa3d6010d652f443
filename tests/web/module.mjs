// Loads a module of the web edition and passes texts through its buffer:
// bytes 0..255 as the characters of the same codes, so that any byte a file
// or a field may hold goes in and comes out unchanged.
import { readFileSync } from 'node:fs';

export function load(path) {
  const { exports } = new WebAssembly.Instance(new WebAssembly.Module(readFileSync(path)), {});
  exports._initialize();
  const bytes = () => new Uint8Array(exports.memory.buffer, exports.skarvel_buffer(), exports.skarvel_buffer_size());
  return {
    exports,
    // Writes text into the buffer and answers its length.
    put(text) {
      if (text.length > exports.skarvel_buffer_size()) exports.skarvel_buffer_reserve(text.length);
      const buffer = bytes();
      if (text.length > buffer.length) throw new RangeError(`text of ${text.length} bytes exceeds the buffer`);
      for (let i = 0; i < text.length; ++i) {
        const code = text.charCodeAt(i);
        if (code > 0xff) throw new RangeError(`character ${code} is no byte`);
        buffer[i] = code;
      }
      return text.length;
    },
    // The buffer's first `length` bytes as text.
    text(length) {
      if (length < 0) throw new RangeError('no text');
      return String.fromCharCode(...bytes().subarray(0, length));
    },
  };
}
