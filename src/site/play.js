(function(){
'use strict';
var D=JSON.parse(document.getElementById('kzdata').textContent),T=D.t;
var grid=document.getElementById('g'),msg=document.getElementById('msg'),timeEl=document.getElementById('time');
var cells=[].slice.call(grid.querySelectorAll('.c'));
var given=[],sol=[],val=[],marks=[],units=[],peers=[];
var sel=-1,armed=0,pencil=false,undo=[],redo=[],hy=0,solved=false,showAns=false,shown=null;
var elapsed=0,started=Date.now(),KEY='kzsite:'+D.key;
var i,j;
for(i=0;i<81;i++){given[i]=+D.clues[i];sol[i]=+D.sol[i];val[i]=given[i];marks[i]=0}
for(i=0;i<9;i++){var r=[],c=[],b=[];for(j=0;j<9;j++){r.push(i*9+j);c.push(j*9+i);b.push((Math.floor(i/3)*3+Math.floor(j/3))*9+i%3*3+j%3)}units.push(r,c,b)}
if(D.diag){var m=[],a=[];for(i=0;i<9;i++){m.push(i*10);a.push(i*8+8)}units.push(m,a)}
for(i=0;i<81;i++)peers[i]=[];
units.forEach(function(u){u.forEach(function(x){u.forEach(function(y){if(x!==y&&peers[x].indexOf(y)<0)peers[x].push(y)})})});
function fmt(s,o){return s.replace(/\{(\w+)\}/g,function(_,k){return o[k]})}
function mmss(){var s=Math.floor(total()/1000);return{m:Math.floor(s/60),s:s%60}}
function total(){return solved?elapsed:elapsed+(Date.now()-started)}
function tick(){var t=mmss();timeEl.textContent=t.m+':'+(t.s<10?'0':'')+t.s}
function save(){try{localStorage.setItem(KEY,JSON.stringify({v:val.join(''),m:marks,t:total(),h:hy,s:solved}))}catch(e){}}
function load(){try{var o=JSON.parse(localStorage.getItem(KEY)||'null');if(!o||typeof o.v!=='string'||o.v.length!==81)return;
for(var k=0;k<81;k++){var d=+o.v[k];if(!given[k]&&d>=0&&d<=9)val[k]=d;if(!given[k]&&o.m&&o.m[k]>=0)marks[k]=o.m[k]&511}
elapsed=Number.isSafeInteger(o.t)&&o.t>=0?o.t:0;hy=o.h?1:0;solved=!!o.s&&right()}catch(e){}}
function right(){return val.every(function(x,n){return x===sol[n]})}
function label(k){var r=Math.floor(k/9)+1,c=k%9+1,s=fmt(T.cell,{r:r,c:c})+' ';
if(given[k])return s+fmt(T.given,{d:given[k]});
if(val[k])return s+val[k];
if(marks[k]){var l=[];for(var d=1;d<=9;d++)if(marks[k]&(1<<(d-1)))l.push(d);return s+fmt(T.marks,{l:l.join(' ')})}
return s+T.empty}
function clashes(){var out={};for(var k=0;k<81;k++){if(!val[k])continue;for(var n=0;n<peers[k].length;n++){if(val[peers[k][n]]===val[k]){out[k]=1;break}}}return out}
function draw(){
var cl=clashes(),sv=sel>=0?val[sel]:0,hl=armed||sv,peerOf={};
if(sel>=0)peers[sel].forEach(function(p){peerOf[p]=1});
var rm={},pat={},hc=-1;
if(shown){hc=shown.c;shown.p.forEach(function(p){pat[p]=1});shown.r.forEach(function(x){(rm[x[0]]=rm[x[0]]||[]).push(x[1])})}
for(var k=0;k<81;k++){var e=cells[k],cls='c'+(given[k]?' given':'')+(e.classList.contains('dg')?' dg':'');
if(peerOf[k])cls+=' peer';if(hl&&val[k]===hl)cls+=' same';if(k===sel)cls+=' sel';if(cl[k])cls+=' clash';
if(e.classList.contains('wrong')&&val[k]&&val[k]!==sol[k])cls+=' wrong';if(pat[k])cls+=' pat';if(k===hc)cls+=' hint';
e.className=cls;e.tabIndex=k===(sel>=0?sel:0)?0:-1;e.setAttribute('aria-selected',k===sel?'true':'false');
var html='';
if(val[k])html=String(val[k]);
else if(showAns)html='<span class="ans">'+sol[k]+'</span>';
else if(marks[k]||rm[k]){html='<span class="m" aria-hidden="true">';for(var d=1;d<=9;d++){var x=rm[k]&&rm[k].indexOf(d)>=0;html+='<span'+(x?' class="rm"':'')+'>'+((marks[k]&(1<<(d-1)))||x?d:'')+'</span>'}html+='</span>'}
if(e.innerHTML!==html)e.innerHTML=html;
var lb=label(k)+(cl[k]?' '+T.clash:'');if(e.getAttribute('aria-label')!==lb)e.setAttribute('aria-label',lb)}
[].forEach.call(document.querySelectorAll('#pad button[data-d]'),function(b){b.setAttribute('aria-pressed',+b.dataset.d===armed?'true':'false')});
document.getElementById('pencil').setAttribute('aria-pressed',pencil?'true':'false');
document.getElementById('undo').disabled=!undo.length;document.getElementById('redo').disabled=!redo.length;
document.getElementById('ans').textContent=showAns?T.hideAnswer:T.answer}
function say(s){msg.textContent=s;msg.removeAttribute('data-cell');msg.removeAttribute('data-digit')}
function change(k,v,mk){if(given[k]){say(T.locked);return false}
if(val[k]===v&&marks[k]===mk)return false;undo.push([k,val[k],marks[k],v,mk]);redo=[];val[k]=v;marks[k]=mk;after();return true}
function after(){shown=null;[].forEach.call(cells,function(e){e.classList.remove('hint','pat')});save();draw()}
function enter(k,d){if(k<0)return;if(given[k]){say(T.locked);draw();return}
if(pencil&&d){if(val[k])return;change(k,0,marks[k]^(1<<(d-1)))}else change(k,d,d?marks[k]:0);
if(!solved&&right()){check()}}
function doUndo(){var a=undo.pop();if(!a)return;redo.push(a);val[a[0]]=a[1];marks[a[0]]=a[2];after()}
function doRedo(){var a=redo.pop();if(!a)return;undo.push(a);val[a[0]]=a[3];marks[a[0]]=a[4];after()}
function select(k){sel=k;armed=0;draw();if(k>=0)cells[k].focus()}
function check(){var t=mmss(),empty=0,wrong=0;
for(var k=0;k<81;k++){cells[k].classList.remove('wrong');if(!val[k])empty++;else if(val[k]!==sol[k]){wrong++;cells[k].classList.add('wrong')}}
var s;
if(!empty&&!wrong){if(!solved){elapsed=total();solved=true}t=mmss();s=hy?T.right:fmt(t.m<10?T.rightFast:T.rightTime,t)}
else{s=empty?T.notDone+(hy?'':'\n'+fmt(T.elapsed,t)):T.wrong+(hy?'':'\n'+fmt(T.elapsed,t));if(wrong)s+='\n'+fmt(T.wrongCount,{n:wrong})}
save();draw();say(s);msg.setAttribute('data-result',!empty&&!wrong?'right':wrong?'wrong':'unfinished')}
function hint(){hy=1;save();
for(var n=0;n<D.h.length;n++){var h=D.h[n];if(val[h.c]!==h.d){shown=h;var r=Math.floor(h.c/9)+1,c=h.c%9+1;
say((h.l?T.pre[h.l]:'')+fmt(T.place,{r:r,c:c,d:h.d})+'\n'+fmt(T.how,{n:h.n}));msg.setAttribute('data-cell',h.c);msg.setAttribute('data-digit',h.d);
sel=h.c;armed=0;draw();return}}
say(T.noHint)}
function cellOf(el){while(el&&el!==grid){if(el.classList&&el.classList.contains('c'))return cells.indexOf(el);el=el.parentNode}return-1}
grid.addEventListener('click',function(ev){var k=cellOf(ev.target);if(k<0)return;
if(armed){var d=armed;enter(k,d);armed=d;sel=-1;draw();return}
select(k===sel?-1:k)});
document.getElementById('pad').addEventListener('click',function(ev){var b=ev.target.closest('button');if(!b)return;var d=+b.dataset.d;
if(sel>=0&&!armed){enter(sel,d);return}
armed=armed===d?0:d;if(armed)sel=-1;draw()});
document.getElementById('erase').onclick=function(){if(sel>=0)enter(sel,0)};
document.getElementById('pencil').onclick=function(){pencil=!pencil;draw()};
document.getElementById('undo').onclick=doUndo;document.getElementById('redo').onclick=doRedo;
document.getElementById('check').onclick=check;document.getElementById('hint').onclick=hint;
document.getElementById('ans').onclick=function(){hy=1;showAns=!showAns;save();draw();say(showAns?T.answerShown:'')};
document.addEventListener('keydown',function(ev){var k=ev.key,ctl=ev.ctrlKey||ev.metaKey;
if(ctl&&(k==='z'||k==='Z')){ev.preventDefault();if(ev.shiftKey)doRedo();else doUndo();return}
if(ctl&&(k==='y'||k==='Y')){ev.preventDefault();doRedo();return}
if(ctl||ev.altKey)return;
if(k==='p'||k==='P'){pencil=!pencil;draw();return}
if(ev.target&&ev.target.tagName==='A')return;
if(/^[1-9]$/.test(k)){ev.preventDefault();if(sel<0)select(0);enter(sel,+k);return}
if(k==='Backspace'||k==='Delete'||k==='0'){ev.preventDefault();if(sel>=0)enter(sel,0);return}
if(k==='Escape'){select(-1);return}
var mv={ArrowUp:-9,ArrowDown:9,ArrowLeft:-1,ArrowRight:1}[k];
if(mv){ev.preventDefault();var s=sel<0?0:sel,r=Math.floor(s/9),c=s%9;
if(mv===-9)r=(r+8)%9;if(mv===9)r=(r+1)%9;if(mv===-1)c=(c+8)%9;if(mv===1)c=(c+1)%9;select(r*9+c)}});
load();
document.body.classList.add('js');
draw();tick();setInterval(tick,1000);
window.addEventListener('pagehide',save);
document.addEventListener('visibilitychange',function(){if(document.hidden)save()});
})();
