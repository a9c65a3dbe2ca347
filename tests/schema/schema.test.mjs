// The asset files' JSON Schemas (assets/schema/): the committed copies are what the built
// program writes, every shipped file passes them under ajv, and they turn away the edits a
// designer gets wrong (a wrong type, an unknown component or field, a missing reference).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// ajv is installed with the browser tests' packages (tests/web/package.json).
const require = createRequire(new URL('../web/package.json', import.meta.url));
const Ajv2020 = require('ajv/dist/2020').default;

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const assets = path.join(root, 'assets');
const schemaDir = path.join(assets, 'schema');
const program = process.env.SKYHOST_PROGRAM ?? path.join(root, 'build/app/skyhost');

const readJson = (file) => JSON.parse(fs.readFileSync(file, 'utf8'));
const jsonFiles = (folder) =>
  fs.readdirSync(folder).filter((name) => name.endsWith('.json')).sort().map((name) => path.join(folder, name));

function validator(schemaFile) {
  const ajv = new Ajv2020({ allErrors: true, strict: true });
  return ajv.compile(readJson(path.join(schemaDir, schemaFile)));
}
const scene = validator('scene.schema.json');
const template = validator('template.schema.json');
const buildList = validator('build.schema.json');

test('the committed schemas are the ones the program writes', () => {
  const fresh = fs.mkdtempSync(path.join(os.tmpdir(), 'skyhost-schema-'));
  try {
    execFileSync(program, ['--schema', fresh]);
    const written = fs.readdirSync(fresh).sort();
    assert.deepEqual(fs.readdirSync(schemaDir).filter((n) => n.endsWith('.json')).sort(), written);
    for (const name of written)
      assert.equal(fs.readFileSync(path.join(schemaDir, name), 'utf8'), fs.readFileSync(path.join(fresh, name), 'utf8'),
        `assets/schema/${name} is stale: run  build/app/skyhost --schema assets/schema`);
  } finally {
    fs.rmSync(fresh, { recursive: true, force: true });
  }
});

test('every shipped scene, template and the build list pass their schemas', () => {
  const cases = [
    ...jsonFiles(path.join(assets, 'scenes')).map((file) => [file, path.basename(file) === 'build.json' ? buildList : scene]),
    ...jsonFiles(path.join(assets, 'templates')).map((file) => [file, template]),
  ];
  assert.ok(cases.length > 30);
  for (const [file, validate] of cases)
    assert.ok(validate(readJson(file)), `${path.relative(root, file)}: ${JSON.stringify(validate.errors, null, 1)}`);
});

test('the scene schema turns away what the loader refuses', () => {
  const seat = { name: 'Seat', layer: 'Selectable', components: [{ type: 'Shape', kind: 'RoundedBox', shading: 1 }] };
  const cases = [
    ['a wrong type', { name: 'Seat', layer: 'five' }, '/objects/0/layer'],
    ['a layer out of range', { name: 'Seat', layer: 32 }, '/objects/0/layer'],
    ['a slash in a name', { name: 'Row/Seat' }, '/objects/0/name'],
    ['an unknown component', { name: 'Seat', components: [{ type: 'Sofa' }] }, '/objects/0/components/0/type'],
    ['an enumeration name it does not have', { name: 'Seat', components: [{ type: 'Shape', kind: 'Blob' }] },
      '/objects/0/components/0/kind'],
    ['an enumeration number past its last', { name: 'Seat', components: [{ type: 'Shape', kind: 6 }] },
      '/objects/0/components/0/kind'],
    ['an unknown layer name', { name: 'Seat', layer: 'Wing' }, '/objects/0/layer'],
    ['an unknown layer in a mask', { name: 'Taps', components: [{ type: 'TouchInputRoot', layers: ['Wing'] }] },
      '/objects/0/components/0/layers/0'],
    ['an unknown field', { name: 'Seat', components: [{ type: 'Shape', depth: 2 }] }, '/objects/0/components/0'],
    ['a vector too short', { name: 'Seat', components: [{ type: 'Shape', size: [1, 2] }] }, '/objects/0/components/0/size'],
    ['a missing required reference', { name: 'Chairs', components: [{ type: 'AirChairManager' }] }, '/objects/0/components/0'],
    ['a required reference set to null', { name: 'Chairs', components: [{ type: 'AirChairManager', _player: null }] },
      '/objects/0/components/0/_player'],
    ['an instance with an unknown key', { instance: 'seat', colour: 1 }, '/objects/0'],
  ];
  assert.ok(scene({ objects: [seat] }), JSON.stringify(scene.errors));
  for (const [what, node, where] of cases) {
    assert.equal(scene({ objects: [node] }), false, what);
    assert.ok(scene.errors.some((e) => e.instancePath === where), `${what}: ${JSON.stringify(scene.errors)}`);
  }
});

test('a template may leave a required reference to the scene that places it', () => {
  const node = { name: 'Chairs', components: [{ type: 'AirChairManager' }] };
  assert.ok(template(node), JSON.stringify(template.errors));
  assert.equal(template({ ...node, layer: 'five' }), false);
});
