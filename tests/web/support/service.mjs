// A real tinselor-scores on a free loopback port, serving a play folder, with a throwaway database.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export async function startService(program, playDir) {
  const work = mkdtempSync(join(tmpdir(), 'tinselor-web-'));
  const child = spawn(program, ['--port', '0', '--db', join(work, 'scores.db'), '--play-dir', playDir],
                      { stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  const port = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`the service did not start:\n${output}`)), 10000);
    const look = (chunk) => {
      output += chunk;
      const found = /port (\d+),/.exec(output);
      if (found) {
        clearTimeout(timer);
        resolve(Number(found[1]));
      }
    };
    child.stdout.on('data', look);
    child.stderr.on('data', look);
    child.on('exit', (code) => reject(new Error(`the service ended (${code}):\n${output}`)));
  });
  return {
    base: `http://127.0.0.1:${port}`,
    log: () => output,
    async stop() {
      if (child.exitCode === null) {
        const ended = new Promise((resolve) => child.on('exit', resolve));
        child.kill('SIGTERM');
        await ended;
      }
      rmSync(work, { recursive: true, force: true });
    },
  };
}
