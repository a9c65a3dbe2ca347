// The field reference (assets/reference/): the committed pages are what the built program
// writes, and they cover every component type the scene schema knows, each field with its line.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const referenceDir = path.join(root, 'assets/reference');
const program = process.env.SKYHOST_PROGRAM ?? path.join(root, 'build/app/skyhost');
const pages = (folder) => fs.readdirSync(folder).filter((name) => name.endsWith('.md')).sort();

test('the committed field reference is the one the program writes', () => {
  const fresh = fs.mkdtempSync(path.join(os.tmpdir(), 'skyhost-reference-'));
  try {
    execFileSync(program, ['--reference', fresh]);
    assert.deepEqual(pages(referenceDir), pages(fresh));
    for (const name of pages(fresh))
      assert.equal(fs.readFileSync(path.join(referenceDir, name), 'utf8'), fs.readFileSync(path.join(fresh, name), 'utf8'),
        `assets/reference/${name} is stale: run  build/app/skyhost --reference assets/reference`);
  } finally {
    fs.rmSync(fresh, { recursive: true, force: true });
  }
});

test('every component type of the scene schema has its section, and every field its description', () => {
  const schema = JSON.parse(fs.readFileSync(path.join(root, 'assets/schema/scene.schema.json'), 'utf8'));
  const text = pages(referenceDir).map((name) => fs.readFileSync(path.join(referenceDir, name), 'utf8')).join('\n');
  for (const type of schema.$defs.component.properties.type.enum) {
    const section = text.split(`\n## ${type}\n`)[1];
    assert.ok(section, `${type} has no section`);
    const fields = Object.keys(schema.$defs[type].properties).filter((name) => name !== 'type');
    for (const field of fields) {
      const row = section.split('\n').find((line) => line.startsWith(`| \`${field}\` |`));
      assert.ok(row, `${type}.${field} has no row`);
      assert.notEqual(row.split(' | ').at(-1).replace(/ \|$/, '').trim(), '', `${type}.${field} has no description`);
    }
  }
});
